#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program, made and tested on Debian 12 with Debian's packages
# alone:
#
#   scripts/windows.sh
#
# Installs MinGW-w64, Wine, NSIS and what else it needs; builds Qt 6.4.2 for
# Windows from Debian's source once into ${XDG_CACHE_HOME:-~/.cache}/tervano
# (about half an hour on two cores; later runs reuse it); cross-builds
# Tervano.exe and tervano-calc.exe in build/windows; runs their tests under
# Wine on an X server of its own; and makes the portable zip, the setup
# program and the MSI in build/windows/packages, then installs and uninstalls
# them under Wine. Given TERVANO_SIGN_CERT and TERVANO_SIGN_KEY (files; a
# password for the key in the file TERVANO_SIGN_PASSWORD_FILE), it signs the
# programs and both installers. Needs root, or sudo (packages, Qt's source):
# run through sudo, the build folders and the cache in the user's home stay
# the user's. Whichever way it ends, no Wine server or X server of it is left
# running.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
case ${1:-} in
    -h|--help) sed -n '3,19p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    "") ;;
    *) echo "windows.sh: unknown argument $1" >&2; exit 2 ;;
esac
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "windows.sh: needs root or sudo" >&2; exit 1; }
    exec sudo XDG_CACHE_HOME="${XDG_CACHE_HOME:-$HOME/.cache}" \
        TERVANO_SIGN_CERT="${TERVANO_SIGN_CERT:-}" TERVANO_SIGN_KEY="${TERVANO_SIGN_KEY:-}" \
        TERVANO_SIGN_PASSWORD_FILE="${TERVANO_SIGN_PASSWORD_FILE:-}" bash "$top/scripts/windows.sh"
fi
# shellcheck source=scripts/lib/xserver.sh
. scripts/lib/xserver.sh
started=$SECONDS
step() { echo "== Windows: $* ($((SECONDS - started)) s)"; }

cache=${XDG_CACHE_HOME:-$HOME/.cache}/tervano
qt=$cache/qt-6.4.2-mingw
# The Linux tervano-calc whose answers the Windows one must repeat.
linux=build/windows-linux-calc
tree=build/windows
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
prefixes=("$top/$tree/wine-prefix" "$top/$tree/wine-prefix-x11")

# Called through sudo, what this run wrote goes back to the calling user: the
# build folders, and the cache when it lies in that user's home (with the
# cache folder above it, which this run may have made).
zurueckgeben() {
    local eigner heim ordner
    if [ -z "${SUDO_UID:-}" ] || [ "$SUDO_UID" -eq 0 ]; then return 0; fi
    eigner=$SUDO_UID:${SUDO_GID:-$SUDO_UID}
    if [ -d build ]; then chown "$eigner" build || true; fi
    for ordner in "$tree" "$linux"; do
        if [ -d "$ordner" ]; then chown -R "$eigner" "$ordner" || true; fi
    done
    heim=$(getent passwd "$SUDO_UID" | cut -d: -f6) || true
    [ -n "$heim" ] || heim=/nonexistent
    case $cache in
        "$heim"/?*)
            if [ -d "$cache" ]; then
                chown "$eigner" "$(dirname "$cache")" || true
                chown -R "$eigner" "$cache" || true
            fi ;;
    esac
}
# On every exit, a failure or Ctrl-C too: the Wine servers of the tree's
# prefixes and the X server end, and the files go back to the user.
# shellcheck disable=SC2317,SC2329 # called by the trap
aufraeumen() {
    local prefix
    for prefix in "${prefixes[@]}"; do
        if [ -d "$prefix" ]; then WINEPREFIX=$prefix "$wineserver" -k 2>/dev/null || true; fi
    done
    x_beenden
    zurueckgeben
}
trap aufraeumen EXIT
trap 'exit 130' INT TERM

step "packages"
bash scripts/deps.sh test g++-mingw-w64-x86-64-posix wine64 nsis googletest ninja-build \
    dpkg-dev patch unzip xvfb xdotool wixl msitools python3-olefile osslsigncode openssl

step "Qt for Windows in $qt"
bash scripts/windows/qt.sh "$qt"

step "tervano-calc for Linux in $linux"
cmake -S . -B "$linux" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTERVANO_BUILD_UI=OFF >/dev/null
cmake --build "$linux" --target tervano-calc -j"$(nproc)" >/dev/null

step "cross-build in $tree"
cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$top/cmake/windows/mingw-w64-x86_64.cmake" \
    -DCMAKE_PREFIX_PATH="$qt" -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DTERVANO_LINUX_CALC="$top/$linux/cli/tervano-calc" >/dev/null
cmake --build "$tree" -j"$(nproc)"

# Wine's prefixes of the tree's own, made before the tests (a first start
# takes a while); on an X server, as Wine's window parts want one. The main
# prefix's server stays up until the tests are done: otherwise it ends and
# starts again around every short program (a second or more each time), and
# one such start has been seen to hang on a busy machine. Wine's own service
# and desktop processes then live as long as that server and keep the output
# pipes of whatever program started them, which CTest would wait on: so a
# program of no test starts them first (asking for the desktop window brings
# both up), its output going nowhere. The other prefix is the real window
# test's, whose X server comes and goes with the test.
export WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
step "tests under Wine"
x_starten "$tree" || exit 1
for prefix in "${prefixes[@]}"; do
    status=0
    WINEPREFIX=$prefix "$wine" wineboot --init >"$tree/wineboot.log" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
        echo "windows.sh: wineboot --init failed for $prefix (status $status); its output:" >&2
        cat "$tree/wineboot.log" >&2
        exit 1
    fi
    WINEPREFIX=$prefix "$wineserver" -w
done
WINEPREFIX=${prefixes[0]} "$wineserver" -p
WINEPREFIX=${prefixes[0]} "$wine" rundll32 user32.dll,GetDesktopWindow </dev/null >/dev/null 2>&1
status=0
ctest --test-dir "$tree" --output-on-failure -j2 || status=$?
WINEPREFIX=${prefixes[0]} "$wineserver" -k || true
x_beenden
[ "$status" -eq 0 ] || exit "$status"
export WINEPREFIX=${prefixes[0]}

step "zip, setup program and MSI"
# The programs are signed before they are packed (packaging/windows/sign.cmake).
if [ -n "${TERVANO_SIGN_CERT:-}" ]; then
    echo "signed with $TERVANO_SIGN_CERT"
else
    echo "not signed: no certificate (TERVANO_SIGN_CERT)"
fi
(cd "$tree" && cpack -B packages >/dev/null)
ls -l "$tree"/packages/*.zip "$tree"/packages/*.exe "$tree"/packages/*.msi
step "signing, with a throwaway certificate"
bash scripts/windows/signing_test.sh "$tree"
step "zip, setup program and MSI under Wine"
# On an X server of its own, as a fresh desktop.
x_starten "$tree" || exit 1
bash scripts/windows/packages_test.sh "$tree"
x_beenden
step "the same packages from a copy of the source, in $tree/zweite"
bash scripts/windows/same_bytes.sh "$tree" "$tree/zweite"
step "done"
