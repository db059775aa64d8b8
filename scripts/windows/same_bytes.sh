#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The same sources give the same packages: TREE_A is a built Windows tree
# whose `cpack -B packages` has run; this script copies the source of TREE_A
# (the files git tracks or would track) to TREE_B/quelle, a folder of another
# name and length, builds the two programs there anew (Release, no tests,
# the toolchain, Qt and project settings of TREE_A, -j2) in TREE_B/bau, packs
# them, and compares the zip, the setup program and the MSI with TREE_A's
# byte for byte.
# Nothing is signed here: a signature carries the moment it was made. When
# TREE_A's packages were signed (TERVANO_SIGN_CERT set), TREE_A is packed
# once more without.
#   same_bytes.sh TREE_A TREE_B
set -euo pipefail
a=${1:?usage: same_bytes.sh TREE_A TREE_B}
b=${2:?usage: same_bytes.sh TREE_A TREE_B}
a=$(cd "$a" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
cache() { sed -n "s/^$1:[A-Z]*=//p" "$a/CMakeCache.txt" | head -n 1; }
quelle_a=$(cache CMAKE_HOME_DIRECTORY)
[ -d "$quelle_a" ] || fail "no source folder for $a"

rm -rf "$b"
mkdir -p "$b/quelle"
b=$(cd "$b" && pwd)
# Tracked files that were deleted in the checkout stay out.
git -C "$quelle_a" ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' datei; do
        if [ -e "$quelle_a/$datei" ]; then printf '%s\0' "$datei"; fi
    done | tar -C "$quelle_a" --null -T - -cf - | tar -C "$b/quelle" -xf -

signiert=${TERVANO_SIGN_CERT:-}
unset TERVANO_SIGN_CERT TERVANO_SIGN_KEY TERVANO_SIGN_PASSWORD_FILE
# A path into TREE_A's source becomes the same path in the copy.
in_kopie() {
    case $1 in "$quelle_a"/*) echo "$b/quelle/${1#"$quelle_a"/}" ;; *) echo "$1" ;; esac
}
# The project's own settings of TREE_A (identity, icons, options) too.
optionen=()
while IFS= read -r zeile; do
    optionen+=("-D${zeile%%:*}=$(in_kopie "${zeile#*=}")")
done < <(grep -E '^TERVANO_[A-Z0-9_]*:(STRING|FILEPATH|PATH|BOOL)=' "$a/CMakeCache.txt")
cmake -S "$b/quelle" -B "$b/bau" -G Ninja -DCMAKE_BUILD_TYPE="$(cache CMAKE_BUILD_TYPE)" \
    -DBUILD_TESTING=OFF -DCMAKE_TOOLCHAIN_FILE="$(in_kopie "$(cache CMAKE_TOOLCHAIN_FILE)")" \
    "${optionen[@]}" \
    -DCMAKE_PREFIX_PATH="$(cache CMAKE_PREFIX_PATH)" -DQT_HOST_PATH="$(cache QT_HOST_PATH)" \
    -DQT_HOST_PATH_CMAKE_DIR="$(cache QT_HOST_PATH_CMAKE_DIR)" >"$b/konfiguration.log" 2>&1 ||
    { cat "$b/konfiguration.log" >&2; fail "configuring $b/bau"; }
cmake --build "$b/bau" -j2 >"$b/bau.log" 2>&1 ||
    { tail -n 40 "$b/bau.log" >&2; fail "building $b/bau"; }
(cd "$b/bau" && cpack -B "$b/pakete" >/dev/null)

pakete_a=$a/packages
if [ -n "$signiert" ]; then
    (cd "$a" && cpack -B "$b/pakete-a" >/dev/null)
    pakete_a=$b/pakete-a
fi

gleich=0
for endung in zip exe msi; do
    for paket_a in "$pakete_a"/*-win64."$endung"; do
        name=$(basename "$paket_a")
        paket_b=$b/pakete/$name
        [ -f "$paket_a" ] || fail "no .$endung in $pakete_a"
        [ -f "$paket_b" ] || fail "$name was not made in $b/pakete"
        sha256sum "$paket_a" "$paket_b"
        cmp "$paket_a" "$paket_b" || fail "$name differs between the two builds"
        gleich=$((gleich + 1))
    done
done
[ "$gleich" -eq 3 ] || fail "compared $gleich packages, not 3"
echo "same bytes: PASS"
