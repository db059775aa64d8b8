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
# shellcheck source=scripts/lib/wurzel.sh
. scripts/lib/wurzel.sh
started=$SECONDS
step() { echo "== $release: $* ($((SECONDS - started)) s)"; }

bash scripts/deps.sh run debootstrap

# Whatever ends this script, nothing stays mounted or running in the root,
# and a half-made root is deleted, never through a mount.
# shellcheck disable=SC2317,SC2329 # called by the trap
aufraeumen() {
    wurzel_abbauen "$root" || true
    wurzel_loeschen "$root.neu" || true
}
trap aufraeumen EXIT
trap 'exit 130' INT TERM
# A run that was killed outright may have left its mounts behind.
wurzel_abbauen "$root" || exit 1

if [ ! -x "$root/bin/bash" ]; then
    step "debootstrap --variant=minbase $release into $root"
    mkdir -p "$cache"
    wurzel_loeschen "$root.neu" || exit 1
    if ! wurzel_debootstrap "$root.neu" "$release" "$mirror" "$cache/debootstrap-$release.log"; then
        tail -n 20 "$cache/debootstrap-$release.log" >&2
        exit 1
    fi
    # Only a complete root is ever used, with nothing mounted in it.
    wurzel_abbauen "$root.neu" || exit 1
    mv "$root.neu" "$root"
else
    step "reusing $root"
fi
chmod 755 "$root"

wurzel_mount "$root" /proc -t proc proc
wurzel_mount "$root" /sys -t sysfs sysfs
wurzel_binde "$root" /dev /dev
wurzel_mount "$root" /tmp -t tmpfs -o mode=1777 tmpfs
cp /etc/resolv.conf "$root/etc/resolv.conf"

step "copying the checkout to /src"
# The root's own file system only: nothing is mounted there, and if
# something were, it would stay.
rm -rf --one-file-system "$root/src"
mkdir -p "$root/src"
kopiere_checkout "$root/src"
cp -a .git "$root/src/.git"

# im_root COMMAND...: COMMAND in the root with a clean environment. In the
# background, so that a signal reaches the trap at once rather than after the
# whole run.
im_root() {
    chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        HOME=/root LANG=C.UTF-8 CI="${CI:-}" TERVANO_FUZZ_SECONDS="${TERVANO_FUZZ_SECONDS:-60}" \
        "$@" &
    wait $!
}

# A run killed while it installed packages leaves dpkg half-way; what it
# began is finished first, so that the kept root serves the next run.
if ! im_root DEBIAN_FRONTEND=noninteractive sh -c 'dpkg --configure -a &&
        apt-get -o DPkg::Lock::Timeout=600 --fix-broken install -y -qq --no-install-recommends' \
        >"$cache/dpkg-$release.log" 2>&1; then
    tail -n 20 "$cache/dpkg-$release.log" >&2
    exit 1
fi

step "bash scripts/test.sh"
status=0
im_root bash -c 'cd /src && bash scripts/test.sh' || status=$?
step "done, status $status"
exit "$status"
