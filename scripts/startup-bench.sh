#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of Tervano against the Qt floor (the smallest Qt Widgets program of
# the calculator's size), in one command: map time, first paint, CPU time per
# start and resident memory, both programs in the same run, their starts
# taking turns.
#
#   scripts/startup-bench.sh [-n PAIRS] [-b BUILD_DIR]
#
#   -n PAIRS      paired starts, floor and Tervano (default 31); the machines
#                 are shared, so single figures drift
#   -b BUILD_DIR  build tree to use (default build/bench, the benchmarks' own);
#                 made as a Release tree when it is none yet, and otherwise
#                 built as it is configured, never configured anew
#
# Prints each program's medians, then Tervano against the floor: ratios of
# the medians, differences of the medians and the median of the paired
# differences. Targets: map time within 1.15x, first paint at most 3 ms after
# the floor's, CPU time within 1.04x, resident memory within 1.1x; exits 1
# when a target is missed.
#
# The bench is bench/startup/ (the measuring script, its X probe and the
# floor's sources); the floor and the probe are built in BUILD_DIR.
# Needs: cmake, a C and C++ compiler, pkg-config, qt6-base-dev, libx11-dev,
# libxdamage-dev, xvfb, x11-utils.
set -euo pipefail

wurzel=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=bench/median.sh
. "$wurzel/bench/median.sh"
paare=31 bau="$wurzel/build/bench"
while getopts "n:b:" o; do
    case $o in
        n) paare=$OPTARG ;; b) bau=$OPTARG ;;
        *) sed -n '3,25p' "$0" >&2; exit 2 ;;
    esac
done
bank="$wurzel/bench/startup"

echo "building Tervano in $bau" >&2
if [ ! -f "$bau/CMakeCache.txt" ]; then
    cmake -S "$wurzel" -B "$bau" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
fi
cmake --build "$bau" --target Tervano -j2 >/dev/null
programm=$(find "$bau/ui" -maxdepth 1 -type f -name 'Tervano' -perm -u+x | head -n 1)
[ -n "$programm" ] || { echo "no Tervano program in $bau/ui" >&2; exit 1; }

boden="$bau/startup-floor"
echo "building the floor in $boden" >&2
cmake -S "$bank/qtfloor" -B "$boden" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$boden" >/dev/null

roh=$(mktemp)
trap 'rm -f "$roh"' EXIT
status=0
"$bank/startup-bench.sh" -n "$paare" -o "$roh" -b "$bau/startup-probe" \
    floor QtFloor "$boden/qtfloor" tervano '^Tervano$' "$programm" || status=$?
[ "$status" -eq 0 ] || { echo "some starts failed" >&2; exit 1; }

# Ratios and differences from the starts themselves (ms and MiB).
awk "$median_awk"'
    {
        for (f = 2; f <= NF; f++) { split($f, kv, "="); w[kv[1]] = kv[2] }
        r = w["round"]; runden[r] = 1
        map[$1, r] = w["map_us"] / 1000; paint[$1, r] = w["paint_us"] / 1000
        cpu[$1, r] = w["cpu_us"] / 1000; rss[$1, r] = w["rss_kib"] / 1024
    }
    END {
        n = 0
        for (r in runden) if ((("floor", r) in map) && (("tervano", r) in map)) {
            n++
            bm[n] = map["floor", r];  tm[n] = map["tervano", r];  dm[n] = tm[n] - bm[n]
            bp[n] = paint["floor", r]; tp[n] = paint["tervano", r]; dp[n] = tp[n] - bp[n]
            bc[n] = cpu["floor", r];  tc[n] = cpu["tervano", r];  dc[n] = tc[n] - bc[n]
            br[n] = rss["floor", r];  tr[n] = rss["tervano", r]
        }
        if (!n) { print "no paired starts"; exit 1 }
        BM = median(bm, n); TM = median(tm, n); BP = median(bp, n); TP = median(tp, n)
        BC = median(bc, n); TC = median(tc, n); BR = median(br, n); TR = median(tr, n)
        printf "%d paired starts, medians    floor     tervano   ratio  difference  paired diff\n", n
        printf "  map time (ms)          %8.1f  %8.1f  %5.2f  %+9.1f  %+9.1f\n", BM, TM, TM / BM, TM - BM, median(dm, n)
        printf "  first paint (ms)       %8.1f  %8.1f  %5.2f  %+9.1f  %+9.1f\n", BP, TP, TP / BP, TP - BP, median(dp, n)
        printf "  CPU per start (ms)     %8.1f  %8.1f  %5.2f  %+9.1f  %+9.1f\n", BC, TC, TC / BC, TC - BC, median(dc, n)
        printf "  resident memory (MiB)  %8.1f  %8.1f  %5.2f  %+9.1f\n", BR, TR, TR / BR, TR - BR
        verfehlt = 0
        pruefe("map time ratio", TM / BM, 1.15, "%.2f")
        pruefe("first paint difference (ms)", TP - BP, 3, "%+.1f")
        pruefe("CPU per start ratio", TC / BC, 1.04, "%.2f")
        pruefe("resident memory ratio", TR / BR, 1.10, "%.2f")
        if (verfehlt) { print "target missed"; exit 1 }
        print "within target"
    }
    function pruefe(was, wert, ziel, form) {
        printf "  %-28s " form " (target at most " form ")%s\n", was, wert, ziel, (wert > ziel) ? "  MISSED" : ""
        if (wert > ziel) verfehlt = 1
    }' "$roh"
