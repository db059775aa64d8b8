# shellcheck shell=bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by every script and test that runs a window program on a virtual X
# server of its own (Xvfb, xdotool): starting the server, waiting for a
# window, and the program's end after Esc.

# x_starten FOLDER [SCREEN [XVFB-ARGUMENT...]]: an Xvfb on a display that it
# picks itself (-displayfd: no lock files guessed at, so tests beside each
# other never race for one) and reports through FOLDER/display once it takes
# clients. Its pid goes to x_pid, its display to DISPLAY (exported). SCREEN
# defaults to 1024x768x24. Status 1, with a message, when it does not start
# within 30 s. The caller ends it (x_beenden) in its own cleanup.
x_pid=""
x_starten() {
    local ordner=$1 bild=${2:-1024x768x24} nummer="" _
    shift
    if [ $# -gt 0 ]; then shift; fi
    : >"$ordner/display"
    Xvfb -displayfd 3 -screen 0 "$bild" -nolisten tcp "$@" 3>"$ordner/display" >/dev/null 2>&1 &
    x_pid=$!
    # The number is complete with its line feed.
    for _ in $(seq 300); do
        if read -r nummer <"$ordner/display"; then break; fi
        nummer=""
        kill -0 "$x_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ -z "$nummer" ]; then
        echo "Xvfb did not start" >&2
        return 1
    fi
    export DISPLAY=":$nummer"
}

# x_beenden: ends the X server x_starten started, if it still runs.
x_beenden() {
    if [ -n "$x_pid" ]; then
        kill "$x_pid" 2>/dev/null || true
        wait "$x_pid" 2>/dev/null || true
        x_pid=""
    fi
}

# x_fenster TITLE-REGEX SECONDS [PID]: waits up to SECONDS for a visible
# window whose name matches TITLE-REGEX, and prints its id. Status 1, with a
# message, when none appears in time, or when the program PID ends first.
x_fenster() {
    local muster=$1 frist=$2 pid=${3:-} fenster ende=$((SECONDS + $2))
    while [ "$SECONDS" -le "$ende" ]; do
        fenster=$(xdotool search --onlyvisible --name "$muster" 2>/dev/null | head -n 1 || true)
        if [ -n "$fenster" ]; then
            echo "$fenster"
            return 0
        fi
        if [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null; then
            echo "no window $muster: the program ended" >&2
            return 1
        fi
        sleep 0.1
    done
    echo "no window $muster within $frist s" >&2
    return 1
}

# x_esc_und_ende PID SECONDS: presses Esc and waits up to SECONDS for the
# program PID (a child of this shell) to end. Its exit status goes to
# x_status. Status 0 when it ended with status 0; 1 when it ended otherwise,
# or when it still ran after SECONDS: then it is killed, and x_status is
# empty.
x_status=""
x_esc_und_ende() {
    local pid=$1 frist=$2 ende=$((SECONDS + $2))
    x_status=""
    xdotool key Escape
    while kill -0 "$pid" 2>/dev/null; do
        if [ "$SECONDS" -gt "$ende" ]; then
            echo "still running $frist s after Esc" >&2
            kill -KILL "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
            return 1
        fi
        sleep 0.1
    done
    x_status=0
    wait "$pid" || x_status=$?
    [ "$x_status" -eq 0 ]
}
