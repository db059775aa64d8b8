// SPDX-License-Identifier: GPL-3.0-or-later
#include "tervano/zahlen.h"

namespace tervano {

namespace {

// The first place at or after `i` that is not skipped.
std::size_t ueber(TextView s, std::size_t i, Zwischenraum z) {
    // Without Ueberlesen, i is returned unchanged, so blanks end the scan.
    if (z == Zwischenraum::Ueberlesen)
        while (i < s.size() && istZwischenraum(s[i]))
            ++i;
    return i;
}

} // namespace

// Every position starts at mantisse, so without an exponent letter the exponent part is empty.
Zahlumfang exponentNach(TextView s, std::size_t mantisse, Zwischenraum z) {
    Zahlumfang u{mantisse, mantisse, mantisse, mantisse, mantisse};
    const std::size_t e = ueber(s, mantisse, z);
    if (e >= s.size() || !istExponentbuchstabe(s[e])) return u;
    u.exponent = e;
    // A sign is taken in even without digits after it. Then ziffern equals ende, and the letter
    // counts as exponent 0.
    u.ende = e + 1;
    std::size_t k = ueber(s, e + 1, z);
    if (k < s.size() && (s[k] == u'+' || s[k] == u'-')) {
        u.ende = k + 1;
        k = ueber(s, k + 1, z);
    }
    u.ziffern = u.ende;
    if (k < s.size() && istZiffer(s[k])) {
        u.ziffern = k;
        while (k < s.size() && istZiffer(s[k])) {
            // ende moves only past digits, never past trailing blanks. For example, "1E+5" with
            // mantisse 1 gives exponent 1, ziffern 3 and ende 4.
            u.ende = k + 1;
            k = ueber(s, k + 1, z);
        }
    }
    return u;
}

// The mantissa is digits and at most one point, and a second point stops it. For example, "1.2.3"
// ends with mantisse at 3.
Zahlumfang zahlumfang(TextView s, std::size_t ab, Zwischenraum z) {
    bool punkt = false, ziffer = false;
    std::size_t mantisse = ab;
    for (std::size_t i = ueber(s, ab, z); i < s.size(); i = ueber(s, i + 1, z)) {
        if (istZiffer(s[i]))
            ziffer = true;
        else if (s[i] == u'.' && !punkt)
            punkt = true;
        else
            break;
        mantisse = i + 1;
    }
    // A point without any digit is no number, so all five positions stay at ab.
    if (!ziffer) return Zahlumfang{ab, ab, ab, ab, ab};
    Zahlumfang u = exponentNach(s, mantisse, z);
    // anfang keeps ab even where blanks were skipped before the first digit.
    u.anfang = ab;
    return u;
}

} // namespace tervano
