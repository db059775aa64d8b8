#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that are missing for running (`deps.sh run`)
# or for building and testing everything (`deps.sh test`), and any further
# packages named after the mode (`deps.sh run lintian`). Debian 12 and 13: the
# names are those both releases know.
set -euo pipefail

mode=${1:-run}
shift || true
run_pkgs=(cmake g++ make pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
          qt6-translations-l10n qt6-wayland libedit-dev fonts-dejavu-core fonts-liberation)
test_pkgs=(libgtest-dev clang clang-format git libclang-rt-dev libbenchmark-dev libmuparser-dev
           binutils-mingw-w64-x86-64 desktop-file-utils appstream appstream-compose librsvg2-common locales
           python3 xvfb xauth xdotool x11-utils x11-xkb-utils xclip imagemagick procps weston man-db
           groff-base bsdextrautils time lintian dpkg-dev libx11-dev libxdamage-dev
           at-spi2-core dbus-daemon python3-gi gir1.2-atspi-2.0 shellcheck)

pkgs=("${run_pkgs[@]}")
[ "$mode" = test ] && pkgs+=("${test_pkgs[@]}")
pkgs+=("$@")

missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done

sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    # Waits for another apt-get (an unattended upgrade, say) instead of failing.
    apt=(apt-get -o DPkg::Lock::Timeout=600)
    $sudo "${apt[@]}" update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
fi
