#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up time and resident memory of Tervano against the Qt floor (the
# smallest Qt Widgets program of the calculator's size), in one command.
#
#   scripts/startup-bench.sh [-r ROUNDS] [-n RUNS] [-b BUILD_DIR]
#
#   -r ROUNDS     floor and Tervano one after the other, this many times
#                 (default 3); the machines are shared, so figures drift
#   -n RUNS       measured runs per program and round (default 7)
#   -b BUILD_DIR  Release build to use or make (default build/release)
#
# Prints each round's medians, then the median over the rounds and the ratios
# Tervano / floor. Targets: start-up within 1.15x, resident memory within
# 1.1x; exits 1 when a target is missed.
#
# Uses ../shared/bench/startup-bench.sh and ../shared/bench/qtfloor beside the
# repository, or in $TERVANO_BENCH_DIR.
# Needs: cmake, a C++ compiler, qt6-base-dev, xvfb, xdotool, x11-utils, procps.
set -euo pipefail

wurzel=$(cd "$(dirname "$0")/.." && pwd)
runden=3 laeufe=7 bau="$wurzel/build/release"
while getopts "r:n:b:" o; do
    case $o in
        r) runden=$OPTARG ;; n) laeufe=$OPTARG ;; b) bau=$OPTARG ;;
        *) sed -n '2,20p' "$0" >&2; exit 2 ;;
    esac
done

bank=${TERVANO_BENCH_DIR:-"$wurzel/../shared/bench"}
messer="$bank/startup-bench.sh"
if [ ! -x "$messer" ] || [ ! -d "$bank/qtfloor" ]; then
    echo "no start-up bench at $bank (set TERVANO_BENCH_DIR)" >&2
    exit 2
fi

echo "building Tervano (Release) in $bau" >&2
cmake -S "$wurzel" -B "$bau" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$bau" --target Tervano -j2 >/dev/null
programm=$(find "$bau/ui" -maxdepth 1 -type f -name 'Tervano' -perm -u+x | head -n 1)
[ -n "$programm" ] || { echo "no Tervano program in $bau/ui" >&2; exit 1; }

median() { sort -n | awk '{ a[NR] = $1 } END { if (NR == 0) exit 1;
    print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }

# ---- comparison with the floor ----------------------------------------------
boden="${TMPDIR:-/tmp}/qtfloor-build"
echo "building the floor in $boden" >&2
cmake -S "$bank/qtfloor" -B "$boden" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$boden" >/dev/null

# One summary line: "... startup ms: median 74 ... VmRSS 28.2 ..."
wert() { sed -n "s/.*$1 \([0-9.]*\).*/\1/p"; }

b_ms="" b_rss="" t_ms="" t_rss=""
for ((r = 1; r <= runden; r++)); do
    b=$("$messer" -n "$laeufe" -l floor QtFloor -- "$boden/qtfloor" 2>/dev/null)
    t=$("$messer" -n "$laeufe" -l tervano '^Tervano$' -- "$programm" 2>/dev/null)
    echo "round $r: $b"
    echo "round $r: $t"
    b_ms+="$(wert median <<<"$b")"$'\n'; b_rss+="$(wert VmRSS <<<"$b")"$'\n'
    t_ms+="$(wert median <<<"$t")"$'\n'; t_rss+="$(wert VmRSS <<<"$t")"$'\n'
done

bm=$(printf %s "$b_ms" | median) br=$(printf %s "$b_rss" | median)
tm=$(printf %s "$t_ms" | median) tr=$(printf %s "$t_rss" | median)
awk -v bm="$bm" -v br="$br" -v tm="$tm" -v tr="$tr" 'BEGIN {
    zr = tm / bm; sr = tr / br
    printf "median over rounds: floor %s ms %s MiB, tervano %s ms %s MiB\n", bm, br, tm, tr
    printf "ratio tervano/floor: start-up %.2f (target 1.15), memory %.2f (target 1.10)\n", zr, sr
    if (zr > 1.15 || sr > 1.10) { print "target missed"; exit 1 }
    print "within target"
}'
