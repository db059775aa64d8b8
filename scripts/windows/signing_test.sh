#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Signing, with a throwaway certificate made here by openssl (its key under a
# password, given as a file): `cpack -G External` in TREE, a configured
# Windows build tree, must then give a setup program and an MSI whose
# signatures osslsigncode verifies against that certificate, and whose
# programs (read back from the MSI) and uninstaller (installed under Wine,
# when WINEPREFIX is set) are signed too; against another certificate they
# must not verify, and the password must appear nowhere in cpack's output.
#   signing_test.sh TREE
set -euo pipefail
tree=${1:?usage: signing_test.sh TREE}
tree=$(cd "$tree" && pwd)
titel=$(sed -n 's/^TERVANO_TITLE:STRING=//p' "$tree/CMakeCache.txt")
arbeit=$(mktemp -d)
# A copy the Wine part below installed goes again, should the test fail.
# shellcheck disable=SC2317,SC2329 # called by the trap
aufraeumen() {
    if [ -n "${WINEPREFIX:-}" ] && [ -f "$arbeit/ziel/$titel/Uninstall.exe" ]; then
        /usr/lib/wine/wine64 "$arbeit/ziel/$titel/Uninstall.exe" /S || true
        /usr/lib/wine/wineserver -w || true
    fi
    rm -rf "$arbeit"
}
trap aufraeumen EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A self-signed certificate for code signing, and an unrelated one.
zertifikat() {
    openssl req -x509 -newkey rsa:2048 -days 2 -subj "/CN=$2/O=Test" \
        -addext "extendedKeyUsage=codeSigning" -addext "keyUsage=digitalSignature" \
        -keyout "$1.key" -out "$1.pem" -passout "file:$arbeit/passwort" 2>/dev/null
}
passwort="nur-zum-Test-$RANDOM$RANDOM"
printf '%s\n' "$passwort" >"$arbeit/passwort"
zertifikat "$arbeit/echt" "$titel Testsignatur"
zertifikat "$arbeit/fremd" "Jemand anders"

status=0
(cd "$tree" && TERVANO_SIGN_CERT=$arbeit/echt.pem TERVANO_SIGN_KEY=$arbeit/echt.key \
    TERVANO_SIGN_PASSWORD_FILE=$arbeit/passwort cpack -G External -B "$arbeit/pakete") \
    >"$arbeit/ausgabe" 2>&1 || status=$?
if grep -qF "$passwort" "$arbeit/ausgabe"; then fail "the password shows in cpack's output"; fi
[ "$status" -eq 0 ] || { cat "$arbeit/ausgabe" >&2; fail "cpack with a certificate: status $status"; }

setup=$(ls "$arbeit"/pakete/*-win64.exe)
msi=$(ls "$arbeit"/pakete/*-win64.msi)
mkdir "$arbeit/msi"
msiextract -C "$arbeit/msi" "$msi" >/dev/null
programme=()
for name in "$titel.exe" tervano-calc.exe; do
    datei=$(find "$arbeit/msi" -name "$name")
    [ -n "$datei" ] || fail "$name is not in the MSI"
    programme+=("$datei")
done

pruefen() {
    osslsigncode verify -CAfile "$arbeit/echt.pem" -in "$1" >"$arbeit/pruefung" 2>&1 ||
        { cat "$arbeit/pruefung" >&2; fail "$(basename "$1"): signature does not verify"; }
    grep -q "Signature verification: ok" "$arbeit/pruefung" ||
        fail "$(basename "$1"): osslsigncode said no \"ok\""
    if osslsigncode verify -CAfile "$arbeit/fremd.pem" -in "$1" >/dev/null 2>&1; then
        fail "$(basename "$1") verifies against an unrelated certificate"
    fi
    echo "signed and verified: $(basename "$1")"
}
for datei in "$setup" "$msi" "${programme[@]}"; do
    pruefen "$datei"
done

# With Wine (WINEPREFIX set, no copy installed for the user), the uninstaller
# that the setup program writes: installed into a folder of the test's own,
# checked, and removed again by itself.
if [ -n "${WINEPREFIX:-}" ]; then
    wine=/usr/lib/wine/wine64
    mkdir "$arbeit/ziel"
    ziel=$("$wine" winepath -w "$arbeit/ziel" 2>/dev/null | tr -d '\r')\\$titel
    "$wine" "$setup" /S "/D=$ziel" || fail "the signed setup program ended with status $?"
    /usr/lib/wine/wineserver -w
    pruefen "$arbeit/ziel/$titel/Uninstall.exe"
    "$wine" "$arbeit/ziel/$titel/Uninstall.exe" /S || fail "the signed uninstaller ended with status $?"
    /usr/lib/wine/wineserver -w
    [ ! -e "$arbeit/ziel/$titel" ] || fail "the signed uninstaller left $arbeit/ziel/$titel"
fi
echo "signing: PASS"
