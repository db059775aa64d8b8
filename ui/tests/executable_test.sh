#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real window program under an Xvfb of its own, as a user's
# desktop would: waits for its main window, checks the names the desktop
# matches it by (title and window class), presses Esc in the formula box and
# expects the program to end with status 0 and nothing on standard error.
#   executable_test.sh PROGRAM TITLE APP_ID
set -euo pipefail

programm=${1:?usage: executable_test.sh PROGRAM TITLE APP_ID}
titel=${2:?} app_id=${3:?}
# shellcheck source=ui/tests/x_server.sh
. "$(dirname "$0")/x_server.sh"
brauche Xvfb xdotool xprop

neue_ablage start

starte_xvfb "$ablage"

# The X11 platform, whatever the test run chose for the other tests, and a
# runtime folder of its own as a desktop session provides one.
mkdir -m 700 "$ablage/laufzeit"
XDG_RUNTIME_DIR="$ablage/laufzeit" QT_QPA_PLATFORM=xcb "$programm" >"$ablage/out" 2>"$ablage/err" &
prog_pid=$!

fenster=$(warte_auf_fenster "$titel" 20)
echo "window $fenster mapped"

klasse=$(xprop -id "$fenster" WM_CLASS)
echo "$klasse"
case $klasse in
    *", \"$app_id\"") ;;
    *) echo "FAIL: window class is not $app_id" >&2; exit 1 ;;
esac

# Without a window manager nothing gives the window the focus; do it the way
# a click would, then type Esc as the keyboard does.
xdotool windowfocus --sync "$fenster"
endet_nach_esc 10
if [ -s "$ablage/err" ]; then
    echo "FAIL: standard error was not empty:" >&2
    cat "$ablage/err" >&2
    exit 1
fi
echo "PASS"
