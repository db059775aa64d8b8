#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds everything and runs every test headless:
# a formatting check, the engine, command-line and window tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, a one-minute fuzzing run,
# then every test of the Release build, the package's lint step, and the run
# command after this one. Its trees: build/sanitize, build/fuzz, build/release
# (the one for ctest afterwards) and build/package.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

# The lists of what a user installed from any tree (the uninstall line reads
# them), as they are before the tests: the tests and the package step install
# too, and must leave them alone.
manifests() {
    local m
    for m in build/*/install_manifest.txt; do
        if [ -f "$m" ]; then sha256sum "$m"; fi
    done
}
manifests_before=$(manifests)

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

echo "== Debian package: cpack, lintian and the same package from a second folder"
bash scripts/package.sh --lint-only

echo "== the run command after the test command"
# The run command builds in a tree of its own: afterwards this tree must be
# as the tests left it (configured with its tests, nothing rebuilt), and
# ctest here, whose first test builds the tree, must find nothing to build.
stamp=$(mktemp)
trap 'rm -f "$stamp"' EXIT
bash scripts/run.sh --build-only >/dev/null
ctest --test-dir build/release -R '^build\.current$' >/dev/null
# A configure writes the build files anew, a build the objects and programs.
changed=$(find build/release -type f -newer "$stamp" \( -name CMakeCache.txt -o -name Makefile \
    -o -name build.ninja -o -name CTestTestfile.cmake -o -name '*.o' -o -name '*.a' -o -perm -u+x \))
if [ -n "$changed" ]; then
    echo "after the run command, these changed in build/release:" >&2
    echo "$changed" | head -n 20 >&2
    exit 1
fi
echo "build/release unchanged; ctest there runs the test programs built above"

echo "== the user's install lists"
if [ "$(manifests)" != "$manifests_before" ]; then
    echo "the test command changed install_manifest.txt in a build tree:" >&2
    diff <(echo "$manifests_before") <(manifests) >&2 || true
    exit 1
fi
echo "every build/*/install_manifest.txt as before: ${manifests_before:-none there}"
