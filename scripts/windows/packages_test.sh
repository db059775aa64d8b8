#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The zip, the setup program and the MSI that `cpack` made in TREE/packages,
# under Wine (WINEPREFIX set, an X server on DISPLAY):
#   - the zip holds the two programs and exactly the libraries, plugin,
#     translations and qt.conf that the window program loads, and both
#     programs run from the unpacked folder alone;
#   - the setup program, silently, for the current user: the user's folder,
#     menu and uninstall record (every value with its type), nothing for all
#     users; the installed program runs; an older version (packed here with
#     a lowered version number) is upgraded to one record of the new one;
#     /AllUsers: Program Files, all users' menu and record, nothing in the
#     user's; each uninstaller leaves no file, folder, link or record;
#   - the MSI, with msiexec /qn: installs, the program runs, an older MSI is
#     replaced by the newer, and removing it leaves nothing.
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
msi=$(ls "$tree"/packages/*-win64.msi)
firma=$(sed -n 's/^TERVANO_COMPANY_NAME:STRING=//p' "$tree/CMakeCache.txt")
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
w() { "$wine" "$@"; local status=$?; /usr/lib/wine/wineserver -w; return "$status"; }
# winpfad -w|-u PATH: PATH as Windows (-w) or Linux (-u) names it.
winpfad() { "$wine" winepath "$1" "$2" 2>/dev/null | tr -d '\r'; }
schluessel="Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"
# Every file outside Windows' own folder and the temporary ones, and
# anything anywhere whose name holds the title (files, folders, links).
bestand() {
    (cd "$WINEPREFIX/drive_c" && find . \( -path ./windows -o -path '*/Temp' \) -prune \
        -o \( \( -type f -fprint "$1.dateien" \) , \( -iname "*$titel*" -fprint "$1.namen" \) \))
    LC_ALL=C sort "$1.dateien" >"$1"
    LC_ALL=C sort "$1.namen" >"$1.titel"
}
# The uninstall records of both hives, by key name, and the maker's key.
register() {
    local root
    for root in HKCU HKLM; do
        "$wine" reg query "$root\\$schluessel" 2>/dev/null | tr -d '\r' | grep -i uninstall || true
        if "$wine" reg query "$root\\Software\\$firma" >/dev/null 2>&1; then echo "$root\\Software\\$firma"; fi
    done >"$1"
}
# Nothing of the program is left: the same files, the same names with the
# title (the programs run from the zip may have made some), the same records
# and maker's keys.
nichts_uebrig() {
    bestand "$arbeit/nachher"
    register "$arbeit/nachher.register"
    diff "$arbeit/vorher" "$arbeit/nachher" >&2 || fail "$1 left files behind or took some"
    diff "$arbeit/vorher.titel" "$arbeit/nachher.titel" >&2 || fail "$1 left these (above)"
    diff "$arbeit/vorher.register" "$arbeit/nachher.register" >&2 || fail "$1 left registry keys"
}
/usr/lib/wine/wineserver -w
bestand "$arbeit/vorher"
register "$arbeit/vorher.register"

# The values of ROOT's record, each as "name type value" (reg query's
# columns), in $arbeit/werte.
werte() {
    "$wine" reg query "$1\\$schluessel\\$titel" 2>/dev/null | tr -d '\r' |
        sed -n 's/^    \([^ ]*\)    \(REG_[A-Z_]*\)    \(.*\)$/\1 \2 \3/p' |
        LC_ALL=C sort >"$arbeit/werte"
}
# The record in ROOT of a copy of VERSION in FOLDER (Windows path): every
# value with its type. The size is counted here from the installed files.
eintrag_pruefen() {
    local root=$1 version=$2 ordner=$3 unix bytes kib
    unix=$(winpfad -u "$ordner")
    bytes=$(find "$unix" -type f ! -name Uninstall.exe -printf '%s\n' | awk '{ s += $1 } END { print s }')
    kib=$(( (bytes + 1023) / 1024 ))
    werte "$root"
    LC_ALL=C sort >"$arbeit/erwartet" <<EOT
DisplayIcon REG_SZ $ordner\\$titel.exe,0
DisplayName REG_SZ $titel
DisplayVersion REG_SZ $version
EstimatedSize REG_DWORD $(printf '0x%x' "$kib")
InstallLocation REG_SZ $ordner
NoModify REG_DWORD 0x1
NoRepair REG_DWORD 0x1
Publisher REG_SZ $firma
QuietUninstallString REG_SZ "$ordner\\Uninstall.exe" /S
UninstallString REG_SZ "$ordner\\Uninstall.exe"
EOT
    diff "$arbeit/erwartet" "$arbeit/werte" >&2 || fail "the record in $root is not as expected (above)"
}
# No record in ROOT.
kein_eintrag() {
    if "$wine" reg query "$1\\$schluessel\\$titel" >/dev/null 2>&1; then fail "a record in $1 ($2)"; fi
}
benutzer_menue=$(find "$WINEPREFIX/drive_c/users" -type d -path '*/AppData/Roaming/Microsoft/Windows/Start Menu/Programs' | head -n 1)
alle_menue="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
[ -n "$benutzer_menue" ] || fail "no start menu of the user in the prefix"
programme64="$WINEPREFIX/drive_c/Program Files/$titel"

read -r major minor patch <<<"$(echo "$version" | tr '.' ' ')"
# The setup program's version block (UTF-16 strings, each key followed by
# its value): the identity's name and maker, the version as the programs
# write it (1.1 as "1.01").
printf 'CompanyName=%s\nFileVersion=%d.%02d\nProductName=%s\nProductVersion=%d.%02d\n' \
    "$firma" "$major" "$minor" "$titel" "$major" "$minor" >"$arbeit/block-erwartet"
strings -el "$setup" | awk '
    schluessel != "" { print schluessel "=" $0 }
    { schluessel = ($0 ~ /^(CompanyName|FileVersion|ProductName|ProductVersion)$/) ? $0 : "" }' |
    LC_ALL=C sort -u >"$arbeit/block"
diff "$arbeit/block-erwartet" "$arbeit/block" >&2 || fail "the setup program's version block (above)"

# An older version to upgrade from: the same tree packed with a lower number.
[ "${major:-0}" -gt 0 ] || fail "cannot make a version below $version"
alt_version=$((major - 1)).${minor:-0}.${patch:-0}
(cd "$tree" && cpack -G External -D CPACK_PACKAGE_VERSION="$alt_version" -B "$arbeit/alt" >/dev/null)
alt_setup=$(ls "$arbeit"/alt/*-"$alt_version"-win64.exe)
alt_msi=$(ls "$arbeit"/alt/*-"$alt_version"-win64.msi)

echo "-- for the current user, first $alt_version, then $version over it, twice"
w "$alt_setup" /S || fail "the setup program of $alt_version ended with status $?"
ziel=$(find "$WINEPREFIX"/drive_c/users/*/AppData/Local/Programs -maxdepth 1 -name "$titel" | head -n 1)
if [ -z "$ziel" ] || [ ! -f "$ziel/$titel.exe" ]; then
    fail "not installed into the user's AppData\\Local\\Programs"
fi
ziel_win=$(winpfad -w "$ziel")
eintrag_pruefen HKCU "$alt_version" "$ziel_win"
w "$setup" /S || fail "the setup program ended with status $?"
eintrag_pruefen HKCU "$version" "$ziel_win"
# And the same version once more over itself.
w "$setup" /S || fail "the setup program over its own version ended with status $?"
eintrag_pruefen HKCU "$version" "$ziel_win"
echo "installed into $ziel_win; its record:"; cat "$arbeit/werte"
kein_eintrag HKLM "installed for the user"
[ -f "$benutzer_menue/$titel.lnk" ] || fail "no $titel.lnk in the user's start menu"
[ ! -e "$alle_menue/$titel.lnk" ] || fail "a link in all users' start menu"
[ ! -e "$programme64" ] || fail "$programme64 made for the user"
fenster_und_esc "$wine" "$ziel/$titel.exe"
w "$ziel/Uninstall.exe" /S || fail "the uninstaller ended with status $?"
nichts_uebrig "the uninstaller (for the user)"
echo "setup program for the user: PASS"

echo "-- for all users (/AllUsers), $alt_version, then $version over it"
w "$alt_setup" /S /AllUsers || fail "the setup program of $alt_version with /AllUsers ended with status $?"
eintrag_pruefen HKLM "$alt_version" "C:\\Program Files\\$titel"
w "$setup" /S /AllUsers || fail "the setup program with /AllUsers ended with status $?"
[ -f "$programme64/$titel.exe" ] || fail "not installed into Program Files"
eintrag_pruefen HKLM "$version" "C:\\Program Files\\$titel"
kein_eintrag HKCU "installed for all users"
[ -f "$alle_menue/$titel.lnk" ] || fail "no $titel.lnk in all users' start menu"
[ ! -e "$benutzer_menue/$titel.lnk" ] || fail "a link in the user's start menu"
if find "$WINEPREFIX"/drive_c/users -path "*/AppData/Local/Programs/$titel" | grep -q .; then
    fail "a folder in the user's AppData\\Local\\Programs"
fi
fenster_und_esc "$wine" "$programme64/$titel.exe"
# As Apps and Features would: its quiet uninstall command.
werte HKLM
leise=$(sed -n 's/^QuietUninstallString REG_SZ //p' "$arbeit/werte")
eval "w $(printf '%s' "$leise" | sed 's/\\/\\\\/g')" || fail "$leise ended with status $?"
nichts_uebrig "the uninstaller (for all users)"
echo "setup program for all users: PASS"

echo "== the MSI: $(basename "$msi") ($(stat -c %s "$msi") bytes)"
# The records the MSI makes, by product code: the version of each whose
# name is the title.
msi_eintraege() {
    "$wine" reg query "HKLM\\$schluessel" /s 2>/dev/null | tr -d '\r' |
        awk -v titel="$titel" '/^HKEY/ { key = $0 } $1 == "DisplayName" && $3 == titel { print key }' \
        >"$arbeit/msi-schluessel"
    while read -r key; do
        "$wine" reg query "$key" /v DisplayVersion | tr -d '\r' | sed -n 's/.*REG_SZ *//p'
    done <"$arbeit/msi-schluessel"
}
msi_wert() {
    "$wine" reg query "$(head -n 1 "$arbeit/msi-schluessel")" /v "$1" | tr -d '\r' |
        sed -n "s/^ *$1 *\\(REG_[A-Z_]*\\) *\\(.*\\)\$/\\1 \\2/p"
}
w msiexec /i "$(winpfad -w "$alt_msi")" /qn ||
    fail "msiexec /i of $alt_version: status $?"
[ "$(msi_eintraege)" = "$alt_version" ] || fail "after the MSI of $alt_version: $(msi_eintraege | tr '\n' ' ')"
w msiexec /i "$(winpfad -w "$msi")" /qn || fail "msiexec /i: status $?"
[ "$(msi_eintraege)" = "$version" ] ||
    fail "after the MSI of $version over $alt_version, versions: $(msi_eintraege | tr '\n' ' ')"
[ -f "$programme64/$titel.exe" ] || fail "the MSI did not install into Program Files"
for wert in "NoModify REG_DWORD 0x1" "NoRepair REG_DWORD 0x1" "InstallLocation REG_SZ C:\\Program Files\\$titel\\" \
            "Publisher REG_SZ $firma" "DisplayVersion REG_SZ $version"; do
    [ "$(msi_wert "${wert%% *}")" = "${wert#* }" ] ||
        fail "MSI record: ${wert%% *} is '$(msi_wert "${wert%% *}")', not '${wert#* }'"
done
kein_eintrag HKCU "by the MSI"
# Wine's installer puts the link of an MSI for all users into the user's
# menu; Windows into all users'. Either, but one.
links=$(find "$alle_menue" "$benutzer_menue" -name "$titel.lnk" | wc -l)
[ "$links" -eq 1 ] || fail "$links start-menu links $titel.lnk after the MSI"
fenster_und_esc "$wine" "$programme64/$titel.exe"
w msiexec /x "$(winpfad -w "$msi")" /qn || fail "msiexec /x: status $?"
nichts_uebrig "msiexec /x"
echo "MSI: PASS"
