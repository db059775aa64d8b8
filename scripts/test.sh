#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds everything and runs every test headless:
# a formatting check, the engine, command-line and window tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, a one-minute fuzzing run,
# then every test of the Release build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

echo "== formatting (clang-format)"
# Every tracked C++ file, templates included, as clang-format would write it.
git ls-files -z '*.cpp' '*.h' '*.inc' '*.h.in' | xargs -0 clang-format --dry-run -Werror

echo "== engine, command line and window tests under ASan+UBSan"
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DTERVANO_SANITIZE=ON >/dev/null
cmake --build build/sanitize -j"$jobs"
# Leaks are reported, except those Qt and the system libraries it loads keep
# on purpose until the process ends (see the suppressions file).
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0 \
    ctest --test-dir build/sanitize --output-on-failure -j"$jobs" -L 'engine|cli|ui'

echo "== fuzzing the calculation request (${TERVANO_FUZZ_SECONDS:-60} s)"
cmake -S . -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DTERVANO_BUILD_UI=OFF -DTERVANO_BUILD_FUZZ=ON >/dev/null
cmake --build build/fuzz -j"$jobs" --target fuzz_berechne
corpus=build/fuzz/corpus
mkdir -p "$corpus"
log=build/fuzz/fuzz.log
if build/fuzz/engine/fuzz/fuzz_berechne -max_total_time="${TERVANO_FUZZ_SECONDS:-60}" \
    -dict=engine/fuzz/formel.dict -max_len=4096 -timeout=10 -print_final_stats=1 \
    -artifact_prefix=build/fuzz/ "$corpus" engine/fuzz/seeds >"$log" 2>&1; then
    tail -n 6 "$log"
else
    tail -n 60 "$log"
    echo "the fuzzer found a fault; the input is in build/fuzz/" >&2
    exit 1
fi

echo "== build and test (Release)"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON \
      -DTERVANO_BUILD_BENCH=ON >/dev/null
cmake --build build/release -j"$jobs"
ctest --test-dir build/release --output-on-failure -j"$jobs"

echo "== Debian package: cpack and lintian"
bash scripts/package.sh --lint-only --build-dir build/release
