#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the README's test command on another Debian release, as a new user of
# that release would: in a minimal root of it, with nothing but what the
# project's own scripts install there.
#
#   scripts/check-release.sh RELEASE      for example: trixie
#
# The root (debootstrap --variant=minbase from the Debian mirror) is made once
# and kept outside the tree, in ${XDG_CACHE_HOME:-~/.cache}/tervano/root-RELEASE,
# together with the packages the test command installed in it; delete that
# folder to start from a fresh one. Each run copies the checkout (the files git
# tracks or would track, as they are now, and the repository) into it afresh,
# so every build there starts from nothing. Needs root, or sudo.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD

release=${1:?usage: scripts/check-release.sh RELEASE (see --help)}
case $release in
    -h|--help) sed -n '3,14p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "check-release.sh: unknown option $release" >&2; exit 2 ;;
esac
# debootstrap and chroot need root: as another user, through sudo as the
# other scripts install, keeping the user's cache folder.
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null ||
        { echo "check-release.sh: needs root or sudo (debootstrap, chroot)" >&2; exit 1; }
    exec sudo XDG_CACHE_HOME="${XDG_CACHE_HOME:-$HOME/.cache}" CI="${CI:-}" \
        TERVANO_FUZZ_SECONDS="${TERVANO_FUZZ_SECONDS:-60}" bash "$PWD/scripts/check-release.sh" "$release"
fi
mirror=http://deb.debian.org/debian
cache=${XDG_CACHE_HOME:-$HOME/.cache}/tervano
root=$cache/root-$release

# shellcheck source=scripts/kopie.sh
. scripts/kopie.sh
started=$SECONDS
step() { echo "== $release: $* ($((SECONDS - started)) s)"; }

bash scripts/deps.sh run debootstrap

if [ ! -x "$root/bin/bash" ]; then
    step "debootstrap --variant=minbase $release into $root"
    mkdir -p "$cache"
    rm -rf "$root.neu"
    if ! debootstrap --variant=minbase "$release" "$root.neu" "$mirror" >"$cache/debootstrap-$release.log" 2>&1; then
        tail -n 20 "$cache/debootstrap-$release.log" >&2
        rm -rf "$root.neu"
        exit 1
    fi
    # Only a complete root is ever used.
    mv "$root.neu" "$root"
else
    step "reusing $root"
fi
chmod 755 "$root"

mounts=()
cleanup() {
    local i
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        umount -R "${mounts[i]}" 2>/dev/null || umount -R -l "${mounts[i]}" 2>/dev/null || true
    done
}
trap cleanup EXIT
trap 'exit 130' INT TERM
mount_in() { # mount_in TARGET MOUNT-ARGUMENTS...
    mkdir -p "$root$1"
    mount "${@:2}" "$root$1"
    mounts+=("$root$1")
}
mount_in /proc -t proc proc
mount_in /sys -t sysfs sysfs
mount_in /dev --rbind /dev
mount --make-rslave "$root/dev"
mount_in /tmp -t tmpfs -o mode=1777 tmpfs
cp /etc/resolv.conf "$root/etc/resolv.conf"

step "copying the checkout to /src"
rm -rf "$root/src"
mkdir -p "$root/src"
kopiere_checkout "$root/src"
cp -a .git "$root/src/.git"

step "bash scripts/test.sh"
status=0
chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 CI="${CI:-}" TERVANO_FUZZ_SECONDS="${TERVANO_FUZZ_SECONDS:-60}" \
    bash -c 'cd /src && bash scripts/test.sh' || status=$?
step "done, status $status"
exit "$status"
