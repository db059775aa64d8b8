#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under an Xvfb of its own with the German keyboard's keys:
# the dead circumflex, AltGr's superscripts, the colon and a middle-click
# paste give the answers a German user expects. Each answer is read back
# with Ctrl+C, which copies the whole formula box.
#   german_keyboard_test.sh PROGRAM TITLE
set -euo pipefail

programm=${1:?usage: german_keyboard_test.sh PROGRAM TITLE}
titel=${2:?}
# shellcheck source=ui/tests/x_server.sh
. "$(dirname "$0")/x_server.sh"
brauche Xvfb xdotool setxkbmap xclip

neue_ablage de

starte_xvfb "$ablage"
# Where the X server takes the German layout. Xvfb keeps its own keymap
# whatever setxkbmap asks (seen on Debian 12 and 13); xdotool then puts each
# key sym the keymap lacks on a spare key for the moment of its press, so the
# program still gets the very key syms a German keyboard sends
# (dead_circumflex, threesuperior) and composes them as it would there.
setxkbmap de

# Dead keys compose by the locale's table; every Debian has C.UTF-8.
mkdir -m 700 "$ablage/laufzeit"
LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$ablage/laufzeit" QT_QPA_PLATFORM=xcb \
    "$programm" >"$ablage/out" 2>"$ablage/err" &
prog_pid=$!

fenster=$(warte_auf_fenster "$titel" 20)
xdotool windowfocus --sync "$fenster"

fehler=0
# Empties the formula box, presses the keys, then Enter and Ctrl+C, and
# waits for the box's text on the clipboard. A key on a spare key can be lost
# when the machine is busy and the program reads the keymap after xdotool has
# given that key back; so a case fails only when three tries all fail.
pruefe() {
    local was=$1 erwartet=$2 versuch kopiert=""
    shift 2
    for versuch in 1 2 3; do
        xdotool key --clearmodifiers ctrl+a BackSpace
        "$@"
        xdotool key Return ctrl+c
        for _ in $(seq 50); do
            kopiert=$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)
            [ "$kopiert" = "$erwartet" ] && break
            sleep 0.1
        done
        if [ "$kopiert" = "$erwartet" ]; then
            echo "ok   $was: $kopiert (try $versuch)"
            return
        fi
        echo "     $was, try $versuch: the box holds '$kopiert'" >&2
    done
    echo "FAIL $was: expected '$erwartet', the box holds '$kopiert'" >&2
    fehler=1
}

pruefe "1 0 dead ^ 2" 100 xdotool key 1 0 dead_circumflex 2
pruefe "( 1 + 1 ) dead ^ 2" 4 xdotool key parenleft 1 plus 1 parenright dead_circumflex 2
pruefe "2 AltGr+3" 8 xdotool key 2 threesuperior
pruefe "6 : 3" 2 xdotool key 6 colon 3
pruefe "1 2 , 5 * 2" 25 xdotool key 1 2 comma 5 asterisk 2
# Typed as pasted: the number is read whole once it is complete.
pruefe "1 2 3 . 4 5 6 , 7 8 9" 123456.789 xdotool key 1 2 3 period 4 5 6 comma 7 8 9
pruefe "1 . 2 3 4 , 5 * 2" 2469 xdotool key 1 period 2 3 4 comma 5 asterisk 2
pruefe "1 , 2 3 4 , 5 6 7 . 8 9" 1234567.89 xdotool key 1 comma 2 3 4 comma 5 6 7 period 8 9
pruefe "1 0 dead ^ - dead ^ 3" .001 xdotool key 1 0 dead_circumflex minus dead_circumflex 3
pruefe "2 dead ^ 2 dead ^ 3" 8388608 xdotool key 2 dead_circumflex 2 dead_circumflex 3
mittelklick() {
    printf '%s' "$1" | xclip -selection primary
    xdotool mousemove --window "$fenster" 200 18 click 2
}
pruefe "middle click on 12,5*2+1" 26 mittelklick '12,5*2+1'
# A paste that cannot be read for certain is refused: the box keeps its text.
# Types the keys after the text, then pastes the text with Ctrl+V.
einfuegen() {
    local text=$1
    shift
    [ $# -eq 0 ] || xdotool key "$@"
    printf '%s' "$text" | xclip -selection clipboard
    xdotool key ctrl+v
}
pruefe "7, then Ctrl+V on two cells" 7 einfuegen $'1.234,50\t2.345,60' 7
pruefe "2*, then Ctrl+V on a Swiss number" 2469 einfuegen "1'234.50" 2 asterisk

endet_nach_esc 10
[ "$fehler" -eq 0 ] || exit 1
echo "PASS"
