#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Throughput and memory of tervano-calc, in one command.
#
#   scripts/calc-bench.sh [-n RUNS] [-b BUILD_DIR] [-p PROGRAM]
#
#   -n RUNS       timed runs of the batch (default 7); the median counts
#   -b BUILD_DIR  build tree to use (default build/bench, the benchmarks' own);
#                 made as a Release tree when it is none yet, and otherwise
#                 built as it is configured, never configured anew
#   -p PROGRAM    measure this tervano-calc instead of building one (for
#                 figures before and after a change)
#
# The batch: a million formulas on standard input (ten kinds, faults among
# them, with a memory of " 12.5"), output to /dev/null. Target: within 1.5 s.
# The long line: one line of 50,000,000 digits, which is answered with
# "Überlauf"; its peak resident memory must stay within twice the line.
# Exits 1 when a target is missed.
# Needs: what the run command installs (scripts/deps.sh run) and time (GNU time).
set -euo pipefail

wurzel=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=bench/median.sh
. "$wurzel/bench/median.sh"
laeufe=7 bau="$wurzel/build/bench" programm=""
while getopts "n:b:p:" o; do
    case $o in
        n) laeufe=$OPTARG ;; b) bau=$OPTARG ;; p) programm=$OPTARG ;;
        *) sed -n '2,19p' "$0" >&2; exit 2 ;;
    esac
done
if [ ! -x /usr/bin/time ]; then
    echo "GNU time is missing (Debian package: time)" >&2
    exit 2
fi
if [ -z "$programm" ]; then
    echo "building tervano-calc in $bau" >&2
    if [ ! -f "$bau/CMakeCache.txt" ]; then
        cmake -S "$wurzel" -B "$bau" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
    fi
    cmake --build "$bau" --target tervano-calc -j2 >/dev/null
    programm="$bau/cli/tervano-calc"
fi

arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
awk 'BEGIN {
    split("2*(3+4)-5/2|SIN(50)^2+COS(50)^2|M*RHO/2|1/3*3|SQR(2)*SQR(2)-FAK(5)\\7|" \
          "1E-3+&HFF|ATN(1)|2+(|10^305|-2^2+LOG(1000)", f, "|")
    for (i = 0; i < 1000000; i++) print f[i % 10 + 1]
}' >"$arbeit/batch.txt"
head -c 50000000 /dev/zero | tr '\0' 1 >"$arbeit/zeile.txt"
echo >>"$arbeit/zeile.txt"

zeiten=()
for ((i = 0; i < laeufe; i++)); do
    # The status is 1: the batch holds faults on purpose.
    /usr/bin/time -q -f %e -o "$arbeit/zeit" "$programm" --memory " 12.5" \
        <"$arbeit/batch.txt" >/dev/null || true
    zeiten+=("$(cat "$arbeit/zeit")")
done
median=$(median "${zeiten[@]}")

/usr/bin/time -q -f %M -o "$arbeit/spitze" "$programm" <"$arbeit/zeile.txt" >/dev/null || true
spitze=$(cat "$arbeit/spitze")
zeile_kb=$(( $(stat -c %s "$arbeit/zeile.txt") / 1024 ))

echo "program:            $programm"
echo "million formulas:   ${median} s (median of $laeufe: ${zeiten[*]}; target 1.5 s)"
echo "50 MB line, peak:   $((spitze / 1024)) MiB resident for a $((zeile_kb / 1024)) MiB line" \
     "($(awk -v s="$spitze" -v z="$zeile_kb" 'BEGIN { printf "%.2f", s / z }')x; target 2x)"

verfehlt=0
awk -v m="$median" 'BEGIN { exit !(m > 1.5) }' && { echo "batch target missed" >&2; verfehlt=1; }
[ "$spitze" -gt $((2 * zeile_kb)) ] && { echo "memory target missed" >&2; verfehlt=1; }
exit $verfehlt
