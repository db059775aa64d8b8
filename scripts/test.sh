#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless:
# the unit and window tests, the engine tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and a one-minute fuzzing run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

echo "== build and test (Release)"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DTERVANO_BUILD_BENCH=ON >/dev/null
cmake --build build/release -j"$jobs"
ctest --test-dir build/release --output-on-failure -j"$jobs"

echo "== engine tests under ASan+UBSan"
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DTERVANO_BUILD_UI=OFF \
      -DTERVANO_SANITIZE=ON >/dev/null
cmake --build build/sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build/sanitize --output-on-failure -j"$jobs"

echo "== fuzzing the calculation request (${TERVANO_FUZZ_SECONDS:-60} s)"
cmake -S . -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DTERVANO_BUILD_UI=OFF -DTERVANO_BUILD_FUZZ=ON >/dev/null
cmake --build build/fuzz -j"$jobs" --target fuzz_berechne
corpus=build/fuzz/corpus
mkdir -p "$corpus"
build/fuzz/engine/fuzz/fuzz_berechne -max_total_time="${TERVANO_FUZZ_SECONDS:-60}" \
    -max_len=4096 -timeout=10 -print_final_stats=1 "$corpus" engine/fuzz/seeds 2>&1 | tail -n 15
