#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package and checks it as a user would get it.
#
#   scripts/package.sh [--lint-only] [--screenshot FILE]
#
# 1. Copies the files git tracks (and the untracked ones it does not ignore),
#    as they are at that moment, to build/package/a/src and builds them there
#    as a Release tree with Debian's hardening flags: a tree of its own, which
#    no other command builds or installs from. A packager's build: GoogleTest
#    and Python out of reach, and only the two programs may come out of it.
# 2. `cpack -G DEB` makes the package: build/package/<name>_<version>_<arch>.deb.
# 3. lintian: any error or warning fails.
# 4. The same package from a second folder: that copy copied again to
#    build/package/b/src, built and packed in the same way, must give the
#    same bytes.
# Without --lint-only, then:
# 5. A fresh minimal root of this system's Debian release (debootstrap,
#    installed when missing); `apt-get install ./<package>.deb` there must
#    fetch every dependency from the Debian mirror, without recommended
#    packages, so the package's own Depends have to be enough.
# 6. In that root, as an ordinary user, the window program starts on a
#    virtual X server of this machine (its socket folder bound in), a
#    screenshot is taken (FILE, default build/package/screenshot.png) and Esc
#    closes it; `tervano-calc 1+1` must answer " 2<TAB>ok" for that user and
#    for root, and `tervano` must lead to the window program.
# Steps 5 and 6 need root; whatever happens, the root's mounts and processes
# and the X server are gone at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD

lint_only=0
out=$top/build/package
shot=$out/screenshot.png
mirror=http://deb.debian.org/debian
# The package is built for this release, and installed into a fresh root of it.
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
while [ $# -gt 0 ]; do
    case $1 in
        --lint-only) lint_only=1 ;;
        --screenshot) shot=${2:?--screenshot needs a file name}; shift ;;
        --screenshot=*) shot=${1#*=} ;;
        -h|--help) sed -n '3,27p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "package.sh: unknown argument $1 (see --help)" >&2; exit 2 ;;
    esac
    shift
done
case $shot in /*) ;; *) shot=$top/$shot ;; esac

# shellcheck source=scripts/kopie.sh
. scripts/kopie.sh
# shellcheck source=scripts/lib/wurzel.sh
. scripts/lib/wurzel.sh
# shellcheck source=scripts/lib/xserver.sh
. scripts/lib/xserver.sh
started=$SECONDS
step() { echo "== $* ($((SECONDS - started)) s)"; }

bash scripts/deps.sh run lintian dpkg-dev git

# make_package FOLDER: builds FOLDER/src in FOLDER/build and packs it into
# FOLDER. The same relative places in every folder, and dpkg-buildflags
# called in FOLDER, which it then maps to "." in the compilers' file names:
# so no folder's name gets into the package.
make_package() {
    local folder=$1
    (
        cd "$folder"
        export DEB_BUILD_MAINT_OPTIONS=hardening=+all
        # GoogleTest and Python put out of reach: a build without tests never
        # asks for them, so CMake would call the two settings unused.
        cmake -S src -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF --no-warn-unused-cli \
              -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON \
              "-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
              "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)" >/dev/null
        cmake --build build -j"$(nproc)" >/dev/null
        cd build && cpack -G DEB -B "$folder" >/dev/null
    )
}

# --- 1. and 2. build and package ---------------------------------------------------
a=$out/a
b=$out/b
step "building a copy of the source in $a (Release, Debian's hardening flags) and cpack -G DEB"
rm -rf "$a" "$out"/*.deb
mkdir -p "$a/src"
kopiere_checkout "$a/src"
make_package "$a"
# A packager's build needs no test tool and builds no test program.
cmake -DBUILD_DIR="$a/build" -P cmake/without_tests.cmake
debs=("$a"/*.deb)
[ -f "${debs[0]}" ] || { echo "package.sh: cpack made no package" >&2; exit 1; }
deb=$out/$(basename "${debs[0]}")
cp "${debs[0]}" "$deb"
echo "package: $deb ($(stat -c %s "$deb") bytes)"
echo "Depends: $(dpkg-deb -f "$deb" Depends)"

# --- 3. lintian -----------------------------------------------------------------
step "lintian"
lint=$out/lintian.txt
status=0
lintian --display-info --fail-on error,warning "$deb" >"$lint" 2>&1 || status=$?
grep -v '^running with root privileges' "$lint" || true
if [ "$status" -ne 0 ]; then
    echo "lintian: FAILED (errors or warnings above, status $status)" >&2
    exit 1
fi
echo "lintian: no errors, no warnings; infos: $(grep -c '^[IP]: ' "$lint" || true)"

# --- 4. the same package from a second folder -------------------------------------
step "the same package from $b"
rm -rf "$b"
mkdir -p "$b"
cp -a "$a/src" "$b/src"
make_package "$b"
second=("$b"/*.deb)
sha256sum "$deb" "${second[0]}" | sed "s|$top/||"
if ! cmp -s "$deb" "${second[0]}"; then
    echo "package.sh: the package from $b differs; files that differ:" >&2
    diff <(dpkg-deb -I "$deb" md5sums) <(dpkg-deb -I "${second[0]}" md5sums) >&2 || true
    diff <(dpkg-deb -I "$deb" control) <(dpkg-deb -I "${second[0]}" control) >&2 || true
    exit 1
fi
echo "the same bytes from both folders"

if [ "$lint_only" -eq 1 ]; then
    step "done"
    exit 0
fi

# --- 5. a fresh Debian root -------------------------------------------------------
[ "$(id -u)" -eq 0 ] || { echo "package.sh: the install check needs root" >&2; exit 1; }
[ -n "$suite" ] || { echo "package.sh: no VERSION_CODENAME in /etc/os-release" >&2; exit 1; }
bash scripts/deps.sh run debootstrap xvfb xdotool imagemagick

root=$(mktemp -d /var/tmp/tervano-root.XXXXXX)
# mktemp makes the folder for its owner alone; as / of the root it must let
# every user in.
chmod 0755 "$root"
app=""
# Runs on every exit, failures and signals included, and to its end: the
# program and everything else in the root ended, the root unmounted and
# deleted (never through a mount), the X server ended.
# shellcheck disable=SC2317,SC2329 # called by the trap
cleanup() {
    wurzel_loeschen "$root" || true
    if [ -n "$app" ]; then wait "$app" 2>/dev/null || true; fi
    x_beenden
}
trap cleanup EXIT
trap 'exit 130' INT TERM
# in_root [--user] COMMAND...: runs COMMAND in the root, as root or as the
# ordinary user made there, with a clean environment.
user=nutzer
in_root() {
    local as=(--userspec=0:0) session=(HOME=/root)
    local path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
    if [ "$1" = --user ]; then
        as=(--userspec="$user_ids" --groups="${user_ids#*:}")
        session=(HOME="/home/$user" XDG_RUNTIME_DIR="/run/user/${user_ids%:*}")
        path=/usr/local/bin:/usr/bin:/bin
        shift
    fi
    # In the background, so that a signal reaches the trap at once rather
    # than when the command is done.
    chroot "${as[@]}" "$root" env -i PATH="$path" "${session[@]}" LANG=C.UTF-8 "$@" &
    wait $!
}

step "debootstrap --variant=minbase $suite from $mirror"
wurzel_debootstrap "$root" "$suite" "$mirror" "$out/debootstrap.log" || {
    tail -n 20 "$out/debootstrap.log" >&2
    exit 1
}
wurzel_mount "$root" /proc -t proc proc
wurzel_mount "$root" /sys -t sysfs sysfs
wurzel_mount "$root" /dev/pts -t devpts -o newinstance,ptmxmode=0666 devpts

step "apt-get install ./$(basename "$deb") in the fresh root"
cp "$deb" "$root/tmp/"
in_root apt-get update -q >"$out/apt-update.log" 2>&1 || { cat "$out/apt-update.log" >&2; exit 1; }
apt_log=$out/apt-install.log
if ! in_root sh -c "cd /tmp && DEBIAN_FRONTEND=noninteractive apt-get install -y \
        --no-install-recommends ./$(basename "$deb")" >"$apt_log" 2>&1; then
    cat "$apt_log" >&2
    exit 1
fi
echo "apt-get: $(grep -E '^[0-9]+ upgraded, ' "$apt_log")"
grep -E '^(Need to get|After this operation)' "$apt_log" || true
# Every download but the package itself comes from the mirror.
others=$(grep -E '^Get:[0-9]+ ' "$apt_log" | grep -vE "^Get:[0-9]+ ($mirror |/tmp/)" || true)
if [ -n "$others" ]; then
    echo "package.sh: downloads from elsewhere than $mirror:" >&2
    echo "$others" >&2
    exit 1
fi
echo "downloaded from $mirror: $(grep -cE "^Get:[0-9]+ $mirror " "$apt_log") packages"

# --- 6. the programs in that root ----------------------------------------------------
in_root useradd --create-home --shell /bin/sh "$user"
user_ids=$(in_root id -u "$user"):$(in_root id -g "$user")
# What a login session gives the user: a runtime folder of its own.
in_root install -d -m 0700 -o "${user_ids%:*}" -g "${user_ids#*:}" "/run/user/${user_ids%:*}"
echo "/ of the root: mode $(stat -c %a "$root"); user $user ($user_ids)"

# The program's name as the desktop starts it, which is also its window's title.
program=$(in_root sh -c 'sed -n "s/^Exec=//p" /usr/share/applications/*.desktop' | head -n 1)
program=${program%% *}
[ -n "$program" ] || { echo "package.sh: no Exec line in the desktop entry" >&2; exit 1; }

x_starten "$out" || { echo "package.sh: Xvfb did not start" >&2; exit 1; }
step "starting $program as $user in the root on Xvfb $DISPLAY"
wurzel_mount "$root" /tmp/.X11-unix --bind /tmp/.X11-unix

in_root --user DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb "$program" >"$out/program.log" 2>&1 &
app=$!
fenster=$(x_fenster "^$program\$" 20 "$app") || {
    cat "$out/program.log" >&2
    echo "package.sh: no window appeared" >&2
    exit 1
}
# Without a window manager nobody hands out the focus; take it for the window.
xdotool windowfocus --sync "$fenster" 2>/dev/null || xdotool windowfocus "$fenster"
sleep 1
mkdir -p "$(dirname "$shot")"
import -window root "$shot"
echo "screenshot: $shot"

if ! x_esc_und_ende "$app" 10; then
    app=""
    if [ -z "$x_status" ]; then echo "package.sh: Esc did not close the window" >&2; exit 1; fi
    echo "package.sh: $program ended with status $x_status" >&2
    exit 1
fi
app=""
echo "$program: closed by Esc, exit status 0"
if [ -s "$out/program.log" ]; then
    echo "its messages:"
    sed 's/^/  /' "$out/program.log"
fi

step "tervano-calc 1+1 and tervano in the root"
for who in "$user" root; do
    if [ "$who" = root ]; then answer=$(in_root tervano-calc 1+1); else answer=$(in_root --user tervano-calc 1+1); fi
    printf 'tervano-calc 1+1 as %s: %q\n' "$who" "$answer"
    if [ "$answer" != $' 2\tok' ]; then
        echo "package.sh: expected \" 2<TAB>ok\"" >&2
        exit 1
    fi
done
# shellcheck disable=SC2016 # expanded by the root's shell
lower=$(in_root --user sh -c 'readlink -f "$(command -v tervano)"')
echo "tervano: $lower"
[ "$lower" = "/usr/bin/$program" ] || { echo "package.sh: tervano does not lead to $program" >&2; exit 1; }
step "done: the package installs, starts and calculates"
