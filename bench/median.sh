# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# The bench scripts' median, sourced by each of them.

# median(a, n) in awk, to be put in front of an awk program: sorts a[1..n]
# in place and returns the middle value, or the mean of the two middle values
# when n is even. Insertion sort: a bench has a few dozen figures.
median_awk='
function median(a, n,   i, j, t) {
    for (i = 2; i <= n; i++)
        for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
    return (n % 2) ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
}
'

# The median of the numbers given as arguments.
median() {
    printf '%s\n' "$@" | awk "$median_awk"'{ a[NR] = $1 + 0 } END { print median(a, NR) }'
}
