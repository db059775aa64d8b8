#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Signing, with a throwaway certificate made here by openssl (its key under a
# password, given as a file): `cpack -G External` in TREE, a configured
# Windows build tree, must then give a setup program and an MSI whose
# signatures osslsigncode verifies against that certificate, and whose
# programs (read back from the MSI) are signed too; against another
# certificate they must not verify, and the password must appear nowhere in
# cpack's output.
#   signing_test.sh TREE
set -euo pipefail
tree=${1:?usage: signing_test.sh TREE}
tree=$(cd "$tree" && pwd)
titel=$(sed -n 's/^TERVANO_TITLE:STRING=//p' "$tree/CMakeCache.txt")
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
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

for datei in "$setup" "$msi" "${programme[@]}"; do
    osslsigncode verify -CAfile "$arbeit/echt.pem" -in "$datei" >"$arbeit/pruefung" 2>&1 ||
        { cat "$arbeit/pruefung" >&2; fail "$(basename "$datei"): signature does not verify"; }
    grep -q "Signature verification: ok" "$arbeit/pruefung" ||
        fail "$(basename "$datei"): osslsigncode said no \"ok\""
    if osslsigncode verify -CAfile "$arbeit/fremd.pem" -in "$datei" >/dev/null 2>&1; then
        fail "$(basename "$datei") verifies against an unrelated certificate"
    fi
    echo "signed and verified: $(basename "$datei")"
done
echo "signing: PASS"
