#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The zip and the setup program that `cpack` made in TREE/packages, under Wine
# (WINEPREFIX set, an X server on DISPLAY):
#   - the zip holds the two programs and exactly the libraries, plugin,
#     translations and qt.conf that the window program loads, and both
#     programs run from the unpacked folder alone;
#   - the setup program installs silently for the current user, with a
#     start-menu entry and the version under Programs and Features; the
#     installed program runs; its uninstaller leaves no file behind.
#   packages_test.sh TREE
set -euo pipefail
tree=${1:?usage: packages_test.sh TREE}
wine=/usr/lib/wine/wine64
: "${WINEPREFIX:?}"
version=$(sed -n 's/^CPACK_PACKAGE_VERSION:STRING=//p;s/^CMAKE_PROJECT_VERSION:STATIC=//p' \
    "$tree/CMakeCache.txt" | head -n 1)
titel=$(sed -n 's/^TERVANO_TITLE:STRING=//p' "$tree/CMakeCache.txt")
tree=$(cd "$tree" && pwd)
zip=$(ls "$tree"/packages/*-win64.zip)
setup=$(ls "$tree"/packages/*-win64.exe)
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# shellcheck source=scripts/lib/xserver.sh
. "$(dirname "$0")/../lib/xserver.sh"

# Starts a window program, waits for its window, ends it with Esc; stderr of
# Wine goes to $arbeit/log. Status 0 expected.
fenster_und_esc() {
    "$@" 2>"$arbeit/log" &
    local pid=$! fenster
    fenster=$(x_fenster "^${titel}\$" 60 "$pid") || { kill "$pid"; fail "no window titled $titel from $*"; }
    xdotool windowfocus --sync "$fenster"
    sleep 1
    x_esc_und_ende "$pid" 60 || fail "$* ended with status ${x_status:-none: still running 60 s after Esc}"
}

echo "== the zip: $(basename "$zip") ($(stat -c %s "$zip") bytes)"
unzip -q "$zip" -d "$arbeit/zip"
ordner=$(ls -d "$arbeit"/zip/*/)
(cd "$ordner" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) >"$arbeit/inhalt"
cat "$arbeit/inhalt"
for datei in "$titel.exe" tervano-calc.exe qt.conf translations/qtbase_de.qm platforms/qwindows.dll; do
    grep -qx "$datei" "$arbeit/inhalt" || fail "$datei is not in the zip"
done

# The window program from the unpacked folder alone (no other library path),
# with Wine's record of every library it loads.
WINEDEBUG=+loaddll fenster_und_esc "$wine" "${ordner}$titel.exe"
# shellcheck disable=SC1003 # tr's own escape: one backslash
grep -o 'Loaded L"[^"]*" at [0-9A-Fa-fx]*: native' "$arbeit/log" |
    sed 's/^Loaded L"//;s/" at.*//' | tr -s '\\' '/' | sed 's|.*/zip/[^/]*/||' | LC_ALL=C sort -u >"$arbeit/geladen"
echo "loaded from the folder:"; cat "$arbeit/geladen"
# Every library and plugin in the zip is one that was loaded, and everything
# loaded natively came from the folder.
grep -E '\.dll$' "$arbeit/inhalt" | while read -r dll; do
    grep -qix "$dll" "$arbeit/geladen" || fail "$dll is in the zip but was not loaded"
done
if grep -qi '^[a-z]:' "$arbeit/geladen"; then
    fail "libraries loaded from outside the folder: $(grep -i '^[a-z]:' "$arbeit/geladen" | tr '\n' ' ')"
fi
antwort=$("$wine" "${ordner}tervano-calc.exe" '2*3' | tr -d '\r')
[ "$antwort" = $' 6\tok' ] || fail "tervano-calc.exe from the zip answered '$antwort'"
echo "zip: PASS"

echo "== the setup program: $(basename "$setup") ($(stat -c %s "$setup") bytes)"
vorher=$arbeit/vorher nachher=$arbeit/nachher
bestand() { (cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -path '*/Temp' -prune \
    -o -type f -print | LC_ALL=C sort) >"$1"; }
/usr/lib/wine/wineserver -w
bestand "$vorher"
"$wine" "$setup" /S
/usr/lib/wine/wineserver -w
ziel=""
for kandidat in "$WINEPREFIX"/drive_c/users/*/AppData/Local/Programs/"$titel"; do
    if [ -d "$kandidat" ]; then ziel=$kandidat; break; fi
done
if [ -z "$ziel" ] || [ ! -f "$ziel/$titel.exe" ]; then
    fail "not installed into the user's AppData\\Local\\Programs"
fi
echo "installed into $ziel"
find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name "$titel.lnk" | grep -q . ||
    fail "no start-menu entry $titel.lnk"
schluessel="Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$titel"
eintrag=$( { "$wine" reg query "HKCU\\$schluessel" /v DisplayVersion 2>/dev/null ||
             "$wine" reg query "HKLM\\$schluessel" /v DisplayVersion 2>/dev/null; } | tr -d '\r')
echo "$eintrag" | grep -q "DisplayVersion.*$version" ||
    fail "Programs and Features show no version $version: $eintrag"
fenster_und_esc "$wine" "$ziel/$titel.exe"
"$wine" "$ziel/Uninstall.exe" /S
/usr/lib/wine/wineserver -w
bestand "$nachher"
if ! diff "$vorher" "$nachher" >"$arbeit/unterschied"; then
    cat "$arbeit/unterschied" >&2
    fail "the uninstaller left files behind"
fi
# The install folder goes too (the user's Programs folder above it may stay,
# empty, as Windows keeps it).
[ ! -e "$ziel" ] || fail "$ziel is left"
for root in HKCU HKLM; do
    if "$wine" reg query "$root\\$schluessel" >/dev/null 2>&1; then fail "$root\\$schluessel is left"; fi
done
echo "setup program: PASS"
