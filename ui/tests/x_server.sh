# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests that run the program on a real X server.

# brauche TOOL...: the test fails unless every tool is installed.
brauche() {
    local werkzeug
    for werkzeug in "$@"; do
        command -v "$werkzeug" >/dev/null ||
            { echo "FAIL: $werkzeug is not installed (scripts/deps.sh test)" >&2; exit 1; }
    done
}

# neue_ablage NAME: a scratch folder in `ablage`, removed at the end together
# with the X server (xvfb_pid) and the program (prog_pid) if they still run.
neue_ablage() {
    ablage=$(mktemp -d "${TMPDIR:-/tmp}/tervano-$1.XXXXXX")
    xvfb_pid="" prog_pid=""
    trap aufraeumen EXIT
    trap 'exit 1' INT TERM
}
aufraeumen() {
    local pid
    for pid in $prog_pid $xvfb_pid; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$ablage"
}

# starte_xvfb FOLDER: an Xvfb on a free display; its pid goes to xvfb_pid,
# which the caller's cleanup ends, and its display to DISPLAY.
starte_xvfb() {
    # Xvfb picks a free display and writes its number to fd 3.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$1/display" 2>/dev/null &
    xvfb_pid=$!
    local _
    for _ in $(seq 100); do [ -s "$1/display" ] && break; sleep 0.1; done
    [ -s "$1/display" ] || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(cat "$1/display")"
}

# endet_nach_esc SECONDS: waits up to SECONDS for the program (prog_pid) to
# end after Esc, and fails unless it ended with status 0.
endet_nach_esc() {
    local status="" _
    for _ in $(seq $(($1 * 10))); do
        if ! kill -0 "$prog_pid" 2>/dev/null; then
            status=0
            wait "$prog_pid" || status=$?
            break
        fi
        sleep 0.1
    done
    # Still running: the cleanup ends it.
    [ -n "$status" ] || { echo "FAIL: still running $1 s after Esc" >&2; exit 1; }
    prog_pid=""
    echo "ended with status $status"
    [ "$status" -eq 0 ] || { echo "FAIL: status $status" >&2; cat "$ablage/err" >&2; exit 1; }
}
