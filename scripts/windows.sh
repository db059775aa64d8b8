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
# Wine on an X server of its own; and makes the portable zip and the setup
# program in build/windows/packages, then installs and uninstalls both under
# Wine. Needs root, or sudo (packages, Qt's source).
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
case ${1:-} in
    -h|--help) sed -n '3,15p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    "") ;;
    *) echo "windows.sh: unknown argument $1" >&2; exit 2 ;;
esac
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "windows.sh: needs root or sudo" >&2; exit 1; }
    exec sudo XDG_CACHE_HOME="${XDG_CACHE_HOME:-$HOME/.cache}" bash "$top/scripts/windows.sh"
fi
started=$SECONDS
step() { echo "== Windows: $* ($((SECONDS - started)) s)"; }

step "packages"
bash scripts/deps.sh test g++-mingw-w64-x86-64-posix wine64 nsis googletest ninja-build \
    dpkg-dev patch unzip xvfb xauth

cache=${XDG_CACHE_HOME:-$HOME/.cache}/tervano
qt=$cache/qt-6.4.2-mingw
step "Qt for Windows in $qt"
bash scripts/windows/qt.sh "$qt"

# The Linux tervano-calc whose answers the Windows one must repeat.
linux=build/windows-linux-calc
step "tervano-calc for Linux in $linux"
cmake -S . -B "$linux" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTERVANO_BUILD_UI=OFF >/dev/null
cmake --build "$linux" --target tervano-calc -j"$(nproc)" >/dev/null

tree=build/windows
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
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    for prefix in "$1/wine-prefix" "$1/wine-prefix-x11"; do
        WINEPREFIX=$prefix /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1 || true
        WINEPREFIX=$prefix /usr/lib/wine/wineserver -w
    done
    WINEPREFIX=$1/wine-prefix /usr/lib/wine/wineserver -p
    WINEPREFIX=$1/wine-prefix /usr/lib/wine/wine64 rundll32 user32.dll,GetDesktopWindow \
        </dev/null >/dev/null 2>&1
    status=0
    ctest --test-dir "$1" --output-on-failure -j2 || status=$?
    WINEPREFIX=$1/wine-prefix /usr/lib/wine/wineserver -k || true
    exit "$status"' _ "$top/$tree"
export WINEPREFIX=$top/$tree/wine-prefix

step "zip and setup program"
(cd "$tree" && cpack -B packages >/dev/null)
ls -l "$tree"/packages/*.zip "$tree"/packages/*.exe
step "zip and setup program under Wine"
xvfb-run -a -s "-screen 0 1024x768x24" bash scripts/windows/packages_test.sh "$tree"
step "done"
