# shellcheck shell=bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests that run the program on a real X server.

# shellcheck source=scripts/lib/xserver.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/xserver.sh"

# brauche TOOL...: the test fails unless every tool is installed.
brauche() {
    local werkzeug
    for werkzeug in "$@"; do
        command -v "$werkzeug" >/dev/null ||
            { echo "FAIL: $werkzeug is not installed (scripts/deps.sh test)" >&2; exit 1; }
    done
}

# neue_ablage NAME: a scratch folder in `ablage`, removed at the end together
# with the X server and the program (prog_pid) if they still run.
neue_ablage() {
    ablage=$(mktemp -d "${TMPDIR:-/tmp}/tervano-$1.XXXXXX")
    prog_pid=""
    trap aufraeumen EXIT
    trap 'exit 1' INT TERM
}
# shellcheck disable=SC2317,SC2329 # called by the trap
aufraeumen() {
    if [ -n "$prog_pid" ]; then kill "$prog_pid" 2>/dev/null || true; fi
    x_beenden
    rm -rf "$ablage"
}

# starte_xvfb FOLDER: an Xvfb on a display of its own (DISPLAY), which the
# cleanup ends.
starte_xvfb() {
    x_starten "$1" || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
}

# warte_auf_fenster TITLE SECONDS: the id of the program's (prog_pid) visible
# window titled TITLE; fails, with the program's standard error, when none
# appears within SECONDS.
warte_auf_fenster() {
    x_fenster "^${1}\$" "$2" "$prog_pid" ||
        { echo "FAIL: no window titled $1 within $2 s; stderr:" >&2; cat "$ablage/err" >&2; exit 1; }
}

# endet_nach_esc SECONDS: presses Esc, waits up to SECONDS for the program
# (prog_pid) to end, and fails unless it ended with status 0.
endet_nach_esc() {
    if x_esc_und_ende "$prog_pid" "$1"; then
        prog_pid=""
        echo "ended with status 0"
        return
    fi
    prog_pid=""
    [ -n "$x_status" ] || { echo "FAIL: still running $1 s after Esc" >&2; exit 1; }
    echo "ended with status $x_status"
    echo "FAIL: status $x_status" >&2
    cat "$ablage/err" >&2
    exit 1
}
