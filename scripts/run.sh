#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds both programs (everything the install
# command installs, no test code) in build/run and starts the calculator.
#
#   scripts/run.sh [--build-only | ARGUMENTS FOR THE PROGRAM ...]
#
# build/run is this command's own tree, and the one to install from; the test
# command keeps its own (build/release), so neither undoes the other's build.
set -euo pipefail
cd "$(dirname "$0")/.."
start=1
if [ "${1:-}" = --build-only ]; then
    start=0
    shift
fi
bash scripts/deps.sh run
cmake -S . -B build/run -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
      -DTERVANO_BUILD_BENCH=OFF >/dev/null
cmake --build build/run -j"$(nproc)"
[ "$start" -eq 1 ] || exit 0
exec build/run/ui/Tervano "$@"
