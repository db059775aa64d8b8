#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# startup-bench.sh - start-up figures of one or more window programs under X,
# measured in the same run, their starts taking turns.
#
# usage: startup-bench.sh [-n ROUNDS] [-w WARMUPS] [-d :DISPLAY] [-t TIMEOUT_S]
#                         [-s SETTLE_MS] [-o RAW_FILE] [-b PROBE_DIR]
#                         LABEL TITLE_REGEX PROGRAM [LABEL TITLE_REGEX PROGRAM ...]
#   -n ROUNDS     measured rounds; each round starts every program once, the
#                 order turning by one program from round to round, so that
#                 the programs are paired and none always goes first (default 31)
#   -w WARMUPS    rounds done first and not counted (default 1): they warm the
#                 page cache and one-time X server state
#   -d :N         use this X display (one without a window manager); default:
#                 a private Xvfb on a display it picks itself
#   -t SECONDS    give up on one start after this many seconds (default 20)
#   -s SETTLE_MS  read memory and CPU time this long after the map (default 1000)
#   -o RAW_FILE   also write every start's figures there, one line each
#   -b PROBE_DIR  build the probe (startprobe.c) there, or use the one built
#                 there before; default: a temporary folder, removed at the end
# e.g.  startup-bench.sh floor QtFloor build/bench/startup-floor/qtfloor \
#                        tervano '^Tervano$' build/bench/ui/Tervano
#
# Per start (see startprobe.c):
#   map     ms from exec until a top-level window whose title matches
#           TITLE_REGEX (extended, case-insensitive) is mapped
#   paint   ms from exec until that window's first paint (first DamageNotify)
#   cpu     ms of user + system CPU time of the process, all threads, from its
#           start until SETTLE_MS after the map
#   VmRSS, VmHWM, RssAnon at that moment
# One summary line per program on stdout (medians, min and max of map time);
# per-start lines on stderr. Exit 1 if any start failed.
# Needs: bash, a C compiler, pkg-config, libx11-dev, libxdamage-dev, xvfb,
# x11-utils (xdpyinfo); dbus-daemon if there (else the programs get no bus).
set -u

usage() { sed -n '3,34p' "$0" >&2; exit 2; }
runden=31 warm=1 display='' timeout=20 settle=1000 roh='' sondenordner=''
while getopts "n:w:d:t:s:o:b:" o; do
    case $o in
        n) runden=$OPTARG ;; w) warm=$OPTARG ;; d) display=$OPTARG ;;
        t) timeout=$OPTARG ;; s) settle=$OPTARG ;; o) roh=$OPTARG ;;
        b) sondenordner=$OPTARG ;; *) usage ;;
    esac
done
shift $((OPTIND - 1))
if [ $# -lt 3 ] || [ $(($# % 3)) -ne 0 ]; then usage; fi
labels=() muster=() programme=()
while [ $# -gt 0 ]; do labels+=("$1") muster+=("$2") programme+=("$3"); shift 3; done
k=${#labels[@]}

hier=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=bench/median.sh
. "$hier/../median.sh"
# shellcheck source=scripts/lib/xserver.sh
. "$hier/../../scripts/lib/xserver.sh"

bus_pid='' daten='' temporaer='' xordner=''
# shellcheck disable=SC2317,SC2329 # called by the trap
aufraeumen() {
    if [ -n "$bus_pid" ]; then kill "$bus_pid" 2>/dev/null; fi
    x_beenden
    rm -rf "$daten" "$temporaer" "$xordner"
}
trap aufraeumen EXIT
trap 'exit 130' INT TERM

# The probe, built in the folder given (a build tree's), so that no two
# checkouts or users share one.
if [ -z "$sondenordner" ]; then
    temporaer=$(mktemp -d)
    sondenordner=$temporaer
fi
mkdir -p "$sondenordner"
sonde="$sondenordner/startprobe"
if [ ! -x "$sonde" ] || [ "$hier/startprobe.c" -nt "$sonde" ]; then
    # shellcheck disable=SC2046
    cc -O2 -Wall -o "$sonde" "$hier/startprobe.c" $(pkg-config --cflags --libs x11 xdamage) ||
        { echo "cannot build the probe (needs libx11-dev, libxdamage-dev)" >&2; exit 2; }
fi

if [ -z "$display" ]; then
    xordner=$(mktemp -d)
    x_starten "$xordner" 1280x1024x24 -noreset || exit 1
else
    export DISPLAY=$display
fi
xdpyinfo >/dev/null 2>&1 || { echo "no X server on $DISPLAY" >&2; exit 1; }

# One session bus for the whole bench, as a desktop has one: without it Qt
# would have a bus started at every start, and that bus outlives the program.
if bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null); then
    export DBUS_SESSION_BUS_ADDRESS=${bus%%$'\n'*}
    bus_pid=${bus##*$'\n'}
else
    export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent
fi

# Raw lines: "LABEL round=R map_us=... paint_us=... cpu_us=... rss_kib=... ...".
daten=$(mktemp)
fehler=0
for ((r = 1 - warm; r <= runden; r++)); do
    for ((j = 0; j < k; j++)); do
        i=$(((j + r + k * warm) % k))
        tag="round $r"; [ "$r" -gt 0 ] || tag="warm-up"
        if zeile=$("$sonde" -t "$timeout" -s "$settle" "${muster[i]}" "${programme[i]}"); then
            echo "$tag ${labels[i]}: $zeile" >&2
            [ "$r" -gt 0 ] && echo "${labels[i]} round=$r $zeile" >>"$daten"
        else
            echo "$tag ${labels[i]}: failed" >&2
            [ "$r" -gt 0 ] && fehler=$((fehler + 1))
        fi
        sleep 0.5 # let the machine settle before the next start
    done
done
[ -n "$roh" ] && cp "$daten" "$roh"

for l in "${labels[@]}"; do
    awk -v l="$l" -v n="$runden" "$median_awk"'
        $1 == l {
            m++
            for (f = 2; f <= NF; f++) { split($f, kv, "="); w[kv[1], m] = kv[2] }
        }
        END {
            if (!m) { printf "%-12s runs=0/%d\n", l, n; exit }
            split("map_us paint_us cpu_us rss_kib hwm_kib anon_kib", namen, " ")
            for (x = 1; x <= 6; x++) { for (i = 1; i <= m; i++) a[i] = w[namen[x], i]; med[namen[x]] = median(a, m) }
            mn = mx = w["map_us", 1]
            for (i = 2; i <= m; i++) { v = w["map_us", i]; if (v < mn) mn = v; if (v > mx) mx = v }
            printf "%-12s runs=%d/%d  map ms: median %.1f min %.1f max %.1f  paint ms: median %.1f" \
                   "  cpu ms: median %.1f  MiB (medians): VmRSS %.1f VmHWM %.1f RssAnon %.1f\n",
                   l, m, n, med["map_us"] / 1000, mn / 1000, mx / 1000, med["paint_us"] / 1000,
                   med["cpu_us"] / 1000, med["rss_kib"] / 1024, med["hwm_kib"] / 1024, med["anon_kib"] / 1024
        }' "$daten"
done
[ "$fehler" -eq 0 ]
