# shellcheck shell=bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that build from a copy of the checkout.

# kopiere_checkout FOLDER: the files git tracks and the untracked ones it does
# not ignore, as they are now, into FOLDER (which must exist). A tracked file
# deleted here is left out, as the next commit would leave it.
kopiere_checkout() {
    git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' f; do
            if [ -e "$f" ] || [ -L "$f" ]; then printf '%s\0' "$f"; fi
        done |
        tar --null --files-from=- -cf - | tar -xf - -C "$1"
}
