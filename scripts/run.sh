#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds both programs (everything the install
# command installs, no test code) and starts the calculator.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh run
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
      -DTERVANO_BUILD_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)"
exec build/release/ui/Tervano "$@"
