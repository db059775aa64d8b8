#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package and checks it as a user would get it.
#
#   scripts/package.sh [--lint-only] [--build-dir DIR] [--screenshot FILE]
#
# 1. Builds a Release tree with Debian's hardening flags in build/package/build
#    (or, with --build-dir, builds the tree given as it is configured).
# 2. `cpack -G DEB` writes the package to build/package/.
# 3. lintian: any error or warning fails.
# Without --lint-only, then:
# 4. A fresh minimal Debian 12 root (debootstrap, installed when missing);
#    `apt-get install ./<package>.deb` there must fetch every dependency from
#    the Debian mirror, without recommended packages, so the package's own
#    Depends have to be enough.
# 5. In that root the window program starts on a virtual X server of this
#    machine (its socket folder bound in), a screenshot is taken (FILE,
#    default build/package/screenshot.png), Esc closes it, and
#    `tervano-calc 1+1` must answer " 2<TAB>ok".
# Steps 4 and 5 need root.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD

lint_only=0
tree=""
out=$top/build/package
shot=$out/screenshot.png
mirror=http://deb.debian.org/debian
suite=bookworm
while [ $# -gt 0 ]; do
    case $1 in
        --lint-only) lint_only=1 ;;
        --build-dir) tree=${2:?--build-dir needs a folder}; shift ;;
        --build-dir=*) tree=${1#*=} ;;
        --screenshot) shot=${2:?--screenshot needs a file name}; shift ;;
        --screenshot=*) shot=${1#*=} ;;
        -h|--help) sed -n '3,20p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "package.sh: unknown argument $1 (see --help)" >&2; exit 2 ;;
    esac
    shift
done
case $shot in /*) ;; *) shot=$top/$shot ;; esac

started=$SECONDS
step() { echo "== $* ($((SECONDS - started)) s)"; }

bash scripts/deps.sh run lintian dpkg-dev

# --- 1. build ------------------------------------------------------------------
mkdir -p "$out"
if [ -z "$tree" ]; then
    tree=$out/build
    step "configuring $tree (Release, Debian's hardening flags)"
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
    cmake -S . -B "$tree" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
          "-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
          "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)" >/dev/null
fi
case $tree in /*) ;; *) tree=$top/$tree ;; esac
step "building $tree"
cmake --build "$tree" -j"$(nproc)" >/dev/null

# --- 2. package -----------------------------------------------------------------
step "cpack -G DEB"
rm -f "$out"/*.deb
(cd "$tree" && cpack -G DEB -B "$out" >/dev/null)
debs=("$out"/*.deb)
[ -f "${debs[0]}" ] || { echo "package.sh: cpack made no package" >&2; exit 1; }
deb=${debs[0]}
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

if [ "$lint_only" -eq 1 ]; then
    step "done"
    exit 0
fi

# --- 4. a fresh Debian root -------------------------------------------------------
[ "$(id -u)" -eq 0 ] || { echo "package.sh: the install check needs root" >&2; exit 1; }
bash scripts/deps.sh run debootstrap xvfb xdotool imagemagick x11-utils

root=$(mktemp -d /var/tmp/tervano-root.XXXXXX)
mounts=()
app=""
xpid=""
cleanup() {
    local i
    [ -n "$app" ] && kill "$app" 2>/dev/null
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}" || true
    done
    # Never delete through a mount that is still there.
    if grep -q " $root/" /proc/mounts; then
        echo "package.sh: mounts left under $root, not removing it" >&2
    else
        rm -rf "$root"
    fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM
mount_in() { # mount_in TARGET MOUNT-ARGUMENTS...
    mkdir -p "$root$1"
    mount "${@:2}" "$root$1"
    mounts+=("$root$1")
}
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

step "debootstrap --variant=minbase $suite from $mirror"
debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$out/debootstrap.log" 2>&1 || {
    tail -n 20 "$out/debootstrap.log" >&2
    exit 1
}
mount_in /proc -t proc proc
mount_in /sys -t sysfs sysfs
mount_in /dev/pts -t devpts -o newinstance,ptmxmode=0666 devpts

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

# --- 5. the programs in that root ----------------------------------------------------
# The program's name as the desktop starts it, which is also its window's title.
program=$(in_root sh -c 'sed -n "s/^Exec=//p" /usr/share/applications/*.desktop' | head -n 1)
program=${program%% *}
[ -n "$program" ] || { echo "package.sh: no Exec line in the desktop entry" >&2; exit 1; }

nummer=99
while [ -e "/tmp/.X${nummer}-lock" ]; do nummer=$((nummer + 1)); done
display=:$nummer
step "starting $program in the root on Xvfb $display"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
i=0
until DISPLAY=$display xwininfo -root >/dev/null 2>&1; do
    i=$((i + 1)); [ "$i" -gt 100 ] && { echo "package.sh: Xvfb did not start" >&2; exit 1; }
    sleep 0.1
done
mount_in /tmp/.X11-unix --bind /tmp/.X11-unix

in_root DISPLAY="$display" QT_QPA_PLATFORM=xcb "$program" >"$out/program.log" 2>&1 &
app=$!
fenster=""
i=0
while [ -z "$fenster" ]; do
    i=$((i + 1))
    if [ "$i" -gt 200 ] || ! kill -0 "$app" 2>/dev/null; then
        cat "$out/program.log" >&2
        echo "package.sh: no window appeared" >&2
        exit 1
    fi
    sleep 0.1
    fenster=$(DISPLAY=$display xdotool search --onlyvisible --name "^$program\$" 2>/dev/null |
              head -n 1 || true)
done
# Without a window manager nobody hands out the focus; take it for the window.
DISPLAY=$display xdotool windowfocus --sync "$fenster" 2>/dev/null ||
    DISPLAY=$display xdotool windowfocus "$fenster"
sleep 1
mkdir -p "$(dirname "$shot")"
DISPLAY=$display import -window root "$shot"
echo "screenshot: $shot"

DISPLAY=$display xdotool key Escape
i=0
while kill -0 "$app" 2>/dev/null; do
    i=$((i + 1)); [ "$i" -gt 100 ] && { echo "package.sh: Esc did not close the window" >&2; exit 1; }
    sleep 0.1
done
wait "$app" || { echo "package.sh: $program ended with status $?" >&2; exit 1; }
app=""
echo "$program: closed by Esc, exit status 0"
if [ -s "$out/program.log" ]; then
    echo "its messages:"
    sed 's/^/  /' "$out/program.log"
fi

step "tervano-calc 1+1 in the root"
answer=$(in_root tervano-calc 1+1)
printf 'tervano-calc 1+1: %q\n' "$answer"
if [ "$answer" != $' 2\tok' ]; then
    echo "package.sh: expected \" 2<TAB>ok\"" >&2
    exit 1
fi
step "done: the package installs, starts and calculates"
