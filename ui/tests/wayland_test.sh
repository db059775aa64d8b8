#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the Wayland window test (the program given as $1) against a headless
# weston of its own: own runtime directory, own socket, stopped at the end.
# Fails, and says why, when weston cannot be started; it never skips.
set -euo pipefail

test_prog=${1:?usage: wayland_test.sh <wayland_test program>}
command -v weston >/dev/null || { echo "FAIL: weston is not installed (scripts/deps.sh test)" >&2; exit 1; }

laufzeit=$(mktemp -d "${TMPDIR:-/tmp}/tervano-wayland.XXXXXX")
chmod 700 "$laufzeit"
socket="tervano-$$"
weston_pid=""
# shellcheck disable=SC2317,SC2329 # called by the trap
aufraeumen() {
    if [ -n "$weston_pid" ] && kill -0 "$weston_pid" 2>/dev/null; then
        kill "$weston_pid" 2>/dev/null || true
        for _ in $(seq 50); do kill -0 "$weston_pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$weston_pid" 2>/dev/null || true
    fi
    rm -rf "$laufzeit"
}
trap aufraeumen EXIT
trap 'exit 1' INT TERM

# No idle timeout, no screen lock; the panel and keyboard helpers of the
# desktop shell come along as in a real session. It ends itself after two
# minutes should this script be killed without its trap.
XDG_RUNTIME_DIR="$laufzeit" timeout 120 weston --backend=headless-backend.so \
    --socket="$socket" --idle-time=0 --width=1024 --height=768 \
    >"$laufzeit/weston.log" 2>&1 &
weston_pid=$!

for _ in $(seq 100); do
    [ -S "$laufzeit/$socket" ] && break
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.1
done
if [ ! -S "$laufzeit/$socket" ]; then
    echo "FAIL: headless weston did not start; its log:" >&2
    cat "$laufzeit/weston.log" >&2 || true
    exit 1
fi

status=0
env -u DISPLAY XDG_RUNTIME_DIR="$laufzeit" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
    QT_IM_MODULE=compose \
    timeout 90 "$test_prog" || status=$?
if [ "$status" -ne 0 ]; then
    echo "FAIL: the window test ended with status $status; weston's log ends:" >&2
    tail -n 20 "$laufzeit/weston.log" >&2 || true
fi
exit "$status"
