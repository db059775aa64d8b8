#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real Windows program under Wine on an Xvfb of its own, as a user meets
# it: waits for its main window, types 2*3 and Enter into the formula box,
# takes the box's text through the clipboard (select all, copy) and expects
# " 6"; then Esc must end the program with status 0.
#   windows_executable_test.sh PROGRAM TITLE WINE-COMMAND...
set -euo pipefail

programm=${1:?usage: windows_executable_test.sh PROGRAM TITLE WINE-COMMAND...}
titel=${2:?}
shift 2
# shellcheck source=ui/tests/x_server.sh
. "$(dirname "$0")/x_server.sh"
brauche Xvfb xdotool xclip

neue_ablage windows
starte_xvfb "$ablage"

"$@" "$programm" >"$ablage/out" 2>"$ablage/err" &
prog_pid=$!

fenster=$(warte_auf_fenster "$titel" 60)
echo "window $fenster mapped"
# A key sent before Wine has given the window the focus is lost; on a busy
# machine that can take a while, so the whole of it is tried three times.
box=""
for versuch in 1 2 3; do
    xdotool windowfocus --sync "$fenster"
    sleep "$versuch"
    xdotool key ctrl+a BackSpace
    xdotool type --delay 50 '2*3'
    xdotool key Return
    sleep "$versuch"
    xdotool key ctrl+a ctrl+c
    for _ in $(seq 50); do
        box=$(xclip -o -selection clipboard 2>/dev/null || true)
        [ -n "$box" ] && break
        sleep 0.1
    done
    echo "try $versuch: formula box '$box'"
    [ "$box" = " 6" ] && break
done
[ "$box" = " 6" ] || { echo "FAIL: the formula box holds '$box', not ' 6'" >&2; exit 1; }

endet_nach_esc 20
echo "PASS"
