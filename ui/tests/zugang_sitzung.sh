#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a desktop of its own as a screen reader finds it: an
# Xvfb, a session bus and on it the accessibility bus of at-spi2-core, all
# started here and gone afterwards. The command gets DISPLAY, the session
# bus, and Qt's X11 platform with its accessibility switched on.
#   zugang_sitzung.sh COMMAND [ARG...]
set -euo pipefail

[ $# -ge 1 ] || { echo "usage: zugang_sitzung.sh COMMAND [ARG...]" >&2; exit 2; }
# shellcheck source=ui/tests/x_server.sh
. "$(dirname "$0")/x_server.sh"
brauche Xvfb dbus-run-session dbus-send timeout
[ -x /usr/libexec/at-spi-bus-launcher ] ||
    { echo "FAIL: at-spi2-core is not installed (scripts/deps.sh test)" >&2; exit 1; }

neue_ablage zugang

starte_xvfb "$ablage"

# The accessibility bus puts its socket into the runtime folder.
mkdir -m 700 "$ablage/laufzeit"
export XDG_RUNTIME_DIR="$ablage/laufzeit" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# The session bus ends with the command, and the accessibility bus with it.
# That one starts only when asked for, and Qt waits for it rather than ask.
# The bus is found through the session bus alone; started without a display,
# it is no X client left behind when the X server goes.
status=0
env -u DISPLAY timeout 110 dbus-run-session -- env DISPLAY="$DISPLAY" bash -c '
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null || { echo "FAIL: no accessibility bus" >&2; exit 1; }
    exec "$@"' zugang_sitzung "$@" || status=$?
exit "$status"
