#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Shows the main window under a virtual X server, types a formula into it and
# saves screenshots: before typing, after typing, after Enter (also of the
# window alone, window.png); then takes a
# function from the list by double click, types its argument, and shows that
# before and after Enter.
#
#   scripts/screenshot.sh [PROGRAM] [OUTPUT_DIR] [FORMULA]
#
# PROGRAM defaults to build/run/ui/Tervano (what the run command builds),
# OUTPUT_DIR to the current directory, FORMULA to 2*(3+4). Needs xvfb,
# xdotool and imagemagick.
set -eu
# shellcheck source=scripts/lib/xserver.sh
. "$(dirname "$0")/lib/xserver.sh"

programm=${1:-build/run/ui/Tervano}
ziel=${2:-.}
formel=${3:-2*(3+4)}

for werkzeug in Xvfb xdotool import; do
    command -v "$werkzeug" >/dev/null 2>&1 || {
        echo "screenshot.sh: $werkzeug is missing (Debian: xvfb, xdotool, imagemagick)" >&2
        exit 1
    }
done
[ -x "$programm" ] || { echo "screenshot.sh: no program at $programm" >&2; exit 1; }
mkdir -p "$ziel"

ppid_=""
ablage=$(mktemp -d)
# shellcheck disable=SC2317,SC2329 # called by the trap
aufraeumen() {
    if [ -n "$ppid_" ]; then kill "$ppid_" 2>/dev/null || true; fi
    x_beenden
    rm -rf "$ablage"
}
trap aufraeumen EXIT
trap 'exit 1' INT TERM

x_starten "$ablage" || { echo "screenshot.sh: Xvfb did not start" >&2; exit 1; }

QT_QPA_PLATFORM=xcb "$programm" &
ppid_=$!

fenster=$(x_fenster '^Tervano$' 10 "$ppid_") ||
    { echo "screenshot.sh: no window appeared" >&2; exit 1; }
# Without a window manager nobody hands out the focus; take it for the window.
xdotool windowfocus --sync "$fenster" 2>/dev/null || xdotool windowfocus "$fenster"
sleep 0.5
import -window root "$ziel/shot-start.png"

xdotool type --delay 40 "$formel"
sleep 0.3
import -window root "$ziel/shot-typed.png"

xdotool key Return
sleep 0.5
import -window root "$ziel/shot.png"
# The window alone, as the README shows it.
import -window "$fenster" "$ziel/window.png"

# A function from the list by a real double click: "SIN( )" is the first
# entry, near the list's top-left corner; then its argument and Enter.
xdotool key ctrl+a BackSpace type --delay 40 "2*"
xdotool mousemove --window "$fenster" 30 56 click --repeat 2 --delay 80 1
sleep 0.3
xdotool type --delay 40 "100"
import -window root "$ziel/shot-function.png"
xdotool key Return
sleep 0.5
import -window root "$ziel/shot-function-result.png"

echo "screenshots in $ziel: shot-start.png shot-typed.png shot.png window.png" \
    "shot-function.png shot-function-result.png"
