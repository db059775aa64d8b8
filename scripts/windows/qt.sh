#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Qt 6.4.2 for 64-bit Windows from Debian's own source package, with
# Debian's MinGW-w64 and Debian's Qt host tools, into a cache outside the tree:
#
#   scripts/windows/qt.sh PREFIX
#
# Only what Tervano loads is built: Core, Gui, Widgets, Test and the windows
# and offscreen platform plugins. A complete PREFIX (it has .tervano-complete)
# is kept as it is; a failed build leaves nothing under PREFIX. Needs root (the
# source comes through apt). Called by scripts/windows.sh.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
prefix=${1:?usage: scripts/windows/qt.sh PREFIX}
stamp=$prefix/.tervano-complete
[ -f "$stamp" ] && exit 0

work=$(dirname "$prefix")/qt-build
mkdir -p "$work"
started=$SECONDS
step() { echo "== Qt for Windows: $* ($((SECONDS - started)) s)"; }

# Debian's source of the Qt that the build machine runs (its moc, rcc and uic
# generate the code for the cross build, so the two must be the same version).
version=$(dpkg-query -W -f='${source:Upstream-Version}' qt6-base-dev-tools)
case $version in
    6.4.2*) ;;
    *) echo "qt.sh: the host's Qt is $version; the build is written for 6.4.2" >&2; exit 1 ;;
esac
src=$(find "$work" -maxdepth 1 -type d -name "qt6-base-6.4.2*" | head -n 1)
if [ -z "$src" ]; then
    step "apt-get source qt6-base"
    # A deb-src entry of its own, taken away again once the source is here.
    list=/etc/apt/sources.list.d/tervano-qt6-base-source.sources
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" "Suites: $codename" \
        "Components: main" "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" >"$list"
    trap 'rm -f "$list"' EXIT
    apt-get -o DPkg::Lock::Timeout=600 update -qq
    (cd "$work" && apt-get source -qq "qt6-base=$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools)" \
        >"$work/source.log" 2>&1) || { tail -n 20 "$work/source.log" >&2; exit 1; }
    rm -f "$list"
    trap - EXIT
    src=$(find "$work" -maxdepth 1 -type d -name "qt6-base-6.4.2*" | head -n 1)
    for patch in "$top"/packaging/windows/qt-patches/*.patch; do
        [ -e "$patch" ] || continue
        step "patch $(basename "$patch")"
        patch -d "$src" -p1 --forward --batch <"$patch"
    done
fi

build=$work/build
rm -rf "$build" "$prefix"
step "configure"
# OpenGL, Direct2D and DirectWrite are switched off together: the windows
# plugin draws with GDI then, and no half of them is left without the other.
# Debian's source lacks the Wintab headers, hence no tablet events. The
# bundled FreeType serves the offscreen plugin (the window tests), the bundled
# zlib, libpng, PCRE2 and HarfBuzz everything else.
cmake -S "$src" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$top/cmake/windows/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_QMAKE_TARGET_MKSPEC=win32-g++ -DBUILD_SHARED_LIBS=ON \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF \
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_testlib_selfcover=OFF \
    -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF \
    -DFEATURE_direct2d=OFF -DFEATURE_directwrite=OFF -DFEATURE_directwrite3=OFF \
    -DFEATURE_icu=OFF -DFEATURE_zstd=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_freetype=ON -DFEATURE_system_freetype=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_pcre2=OFF \
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_fontconfig=OFF \
    >"$work/configure.log" 2>&1 || { tail -n 40 "$work/configure.log" >&2; exit 1; }
step "build"
cmake --build "$build" --parallel "$(nproc)" >"$work/build.log" 2>&1 ||
    { tail -n 40 "$work/build.log" >&2; exit 1; }
step "install"
cmake --install "$build" >"$work/install.log" 2>&1 || { tail -n 20 "$work/install.log" >&2; exit 1; }
# Qt's German texts beside it, as a Qt installation carries them: the
# catalogues are the same for every platform, so Debian's serve.
mkdir -p "$prefix/translations"
cp /usr/share/qt6/translations/qtbase_de.qm "$prefix/translations/"
touch "$stamp"
rm -rf "$build"
step "done: $prefix ($(du -sh "$prefix" | cut -f1))"
