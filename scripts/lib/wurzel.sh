# shellcheck shell=bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that make a minimal Debian root and work in it
# (check-release.sh, package.sh): making it, mounting into it and taking it
# down again. Needs root.
#
# A root can hold mounts of the host's own /proc, /sys and /dev: a delete that
# went through one of them would delete the machine's devices or worse. So a
# root is only ever deleted by wurzel_loeschen, which first ends every process
# living in it, unmounts everything below it, checks that nothing is mounted
# there any more, and deletes on the root's own file system alone.
#
# Every function is safe in an EXIT trap under `set -e`: none stops half-way
# on a command that fails, each says what it could not do and returns 1.

# wurzel_pfad ROOT: the absolute, resolved path, as the kernel shows mount
# points and process roots.
wurzel_pfad() {
    realpath -m -- "$1"
}

# wurzel_prozesse ROOT: the processes whose root directory is ROOT, one pid a
# line.
wurzel_prozesse() {
    local r
    r=$(wurzel_pfad "$1")
    # find compares each link's text as a pattern: the path's own wildcards
    # are escaped.
    find /proc -mindepth 2 -maxdepth 2 -name root -lname "${r//[][*?\\]/\\&}" \
        2>/dev/null | sed -n 's|^/proc/\([0-9][0-9]*\)/root$|\1|p'
}

# wurzel_einhaengungen ROOT: the mount points at and below ROOT, innermost
# first (deepest path first; one line per mount, so a point mounted twice
# comes twice).
wurzel_einhaengungen() {
    local r m
    r=$(wurzel_pfad "$1")
    # The fifth field of mountinfo, with its blanks and backslashes escaped.
    awk '{ print $5 }' /proc/self/mountinfo | while IFS= read -r m; do
        m=$(printf '%b' "$m")
        case $m in
            "$r" | "$r"/*) printf '%s\t%s\n' "$(tr -cd / <<<"$m" | wc -c)" "$m" ;;
        esac
    done | sort -t "$(printf '\t')" -k1,1nr -k2,2r | cut -f2-
}

# wurzel_mount ROOT TARGET MOUNT-ARGUMENTS...: mounts into ROOT at TARGET
# (a path inside the root, made if missing).
wurzel_mount() {
    local r=$1 ziel=$2
    shift 2
    mkdir -p "$r$ziel"
    mount "$@" "$r$ziel"
}

# wurzel_binde ROOT TARGET SOURCE: SOURCE of the host and everything mounted
# below it at TARGET in ROOT. A slave of the host's mounts: what is unmounted
# in the root stays mounted on the host.
wurzel_binde() {
    wurzel_mount "$1" "$2" --rbind "$3"
    mount --make-rslave "$1$2"
}

# wurzel_debootstrap ROOT SUITE MIRROR LOG: a minimal root of SUITE made by
# debootstrap, its output in LOG. It runs as a process group of its own
# (wurzel_debootstrap_pid), so that wurzel_abbauen can end it with every
# helper it started when this script is stopped half-way. When debootstrap
# itself ends, killed or failed, its helpers (subshells that go on starting
# dpkg in the root) end with it.
wurzel_debootstrap_pid=""
wurzel_debootstrap() {
    local status=0
    setsid debootstrap --variant=minbase "$2" "$1" "$3" >"$4" 2>&1 &
    wurzel_debootstrap_pid=$!
    wait "$wurzel_debootstrap_pid" || status=$?
    kill -KILL -- "-$wurzel_debootstrap_pid" 2>/dev/null || true
    wurzel_debootstrap_pid=""
    return "$status"
}

# wurzel_abbauen ROOT: ends the processes living in ROOT (and a debootstrap
# still making it), then unmounts everything below it, innermost first.
# Returns 1, naming them, when processes or mounts are left.
wurzel_abbauen() {
    local r pid m _
    r=$(wurzel_pfad "$1")
    if [ -n "$wurzel_debootstrap_pid" ]; then
        kill -KILL -- "-$wurzel_debootstrap_pid" 2>/dev/null || true
        wait "$wurzel_debootstrap_pid" 2>/dev/null || true
        wurzel_debootstrap_pid=""
    fi
    for pid in $(wurzel_prozesse "$r"); do kill -TERM "$pid" 2>/dev/null || true; done
    for _ in $(seq 20); do
        if [ -z "$(wurzel_prozesse "$r")" ]; then break; fi
        sleep 0.1
    done
    for _ in $(seq 50); do
        if [ -z "$(wurzel_prozesse "$r")" ]; then break; fi
        for pid in $(wurzel_prozesse "$r"); do kill -KILL "$pid" 2>/dev/null || true; done
        sleep 0.1
    done
    # Each mount is cut off from the host's first: an unmount inside a bind
    # of /dev that shares its events would otherwise unmount /dev/pts on the
    # host too.
    while IFS= read -r m; do
        if [ -n "$m" ]; then mount --make-private "$m" 2>/dev/null || true; fi
    done <<<"$(wurzel_einhaengungen "$r")"
    while IFS= read -r m; do
        if [ -n "$m" ]; then
            umount "$m" 2>/dev/null || umount -l "$m" 2>/dev/null ||
                echo "cannot unmount $m" >&2
        fi
    done <<<"$(wurzel_einhaengungen "$r")"
    wurzel_leer "$r"
}

# wurzel_leer ROOT: 0 when no process lives in ROOT and nothing is mounted at
# or below it; otherwise names what is there and returns 1.
wurzel_leer() {
    local r prozesse einhaengungen
    r=$(wurzel_pfad "$1")
    prozesse=$(wurzel_prozesse "$r")
    einhaengungen=$(wurzel_einhaengungen "$r")
    if [ -z "$prozesse" ] && [ -z "$einhaengungen" ]; then return 0; fi
    if [ -n "$prozesse" ]; then
        echo "processes still running in $r:" >&2
        # shellcheck disable=SC2086 # one pid a word
        ps -o pid=,args= -p "$(echo $prozesse | tr ' ' ,)" >&2 || true
    fi
    if [ -n "$einhaengungen" ]; then
        echo "still mounted under $r:" >&2
        printf '  %s\n' "${einhaengungen//$'\n'/$'\n'  }" >&2
    fi
    return 1
}

# wurzel_loeschen ROOT: takes ROOT down (wurzel_abbauen) and deletes it, but
# only when nothing is left mounted in it; otherwise it is kept, and what is
# still mounted is named (status 1). The delete stays on ROOT's own file
# system in any case, should a mount appear meanwhile.
wurzel_loeschen() {
    local r
    r=$(wurzel_pfad "$1")
    case $r in
        / | "") echo "wurzel_loeschen: refusing to delete '$1'" >&2; return 1 ;;
    esac
    [ -e "$r" ] || return 0
    if ! wurzel_abbauen "$r"; then
        echo "not deleting $r: something is still mounted or running in it" >&2
        return 1
    fi
    rm -rf --one-file-system -- "$r" || { echo "could not delete all of $r" >&2; return 1; }
}
