// SPDX-License-Identifier: GPL-3.0-or-later
// How the formula language writes a number: its digits, where a number
// stands in a text as the number reader takes it, and the names that stand
// for a number. The reader, the evaluator, the input rule and the window's
// double click all ask here, so that they never disagree about a number.
#pragma once

#include "tervano/text.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace tervano {

// The decimal digits "0" to "9", and nothing else (no other script's digits).
template <typename Zeichen> constexpr bool istZiffer(Zeichen c) {
    return c >= Zeichen('0') && c <= Zeichen('9');
}

// The letters after which the reader takes an exponent.
constexpr bool istExponentbuchstabe(char16_t c) {
    return c == u'E' || c == u'e' || c == u'D' || c == u'd';
}

// What the reader of a formula's operands skips wherever it stands: blanks,
// tabs and line feeds ("2 3" reads as 23).
constexpr bool istZwischenraum(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}

// Whether that white space inside a number belongs to it: for the reader it
// does; to the input rule and the window it ends the number.
enum class Zwischenraum { Endet, Ueberlesen };

// Where a number stands, as places in the text. The mantissa is digits with
// at most one "." among them and at least one digit ("12", "1.5", ".5",
// "5."); then an exponent may follow: a letter of istExponentbuchstabe, a
// "+" or "-", and digits. A letter with no digit after it counts as the
// exponent 0, and the reader takes it with its sign ("1E", "12E+" read as 1
// and 12), so that a sign after such a letter is never an operator. No sign
// in front: which sign belongs to a number is for the caller to say.
struct Zahlumfang {
    std::size_t anfang;   // where the reading began
    std::size_t mantisse; // after the mantissa's last digit or point; `anfang`
                          // when no number stands there
    std::size_t exponent; // the exponent's letter; `mantisse` when none follows
    std::size_t ziffern;  // the exponent's first digit; `ende` when it has none
    std::size_t ende;     // after the last character the reader takes

    bool zahl() const { return mantisse > anfang; }
    bool exponentMitZiffern() const { return ende > ziffern; }
    // The end of the number when a letter counts only with its digits, as
    // for what a double click selects or the input rule reads as a number.
    std::size_t endeMitZiffern() const { return exponentMitZiffern() ? ende : mantisse; }

    friend bool operator==(const Zahlumfang&, const Zahlumfang&) = default;
};

// The number that the reader reads at `ab` (a digit or "." there, or no
// number at all).
Zahlumfang zahlumfang(TextView s, std::size_t ab, Zwischenraum z = Zwischenraum::Endet);

// The exponent that the reader takes after a mantissa ending at `mantisse`:
// the second half of zahlumfang, for a caller that has found the mantissa by
// rules of its own (the input rule's groups and decimal comma). `anfang` and
// `mantisse` of the result are both `mantisse`.
Zahlumfang exponentNach(TextView s, std::size_t mantisse, Zwischenraum z = Zwischenraum::Endet);

// The names that stand for a number in a formula: the memory, which the
// calculation request puts in, and the two constants, which the evaluator
// puts in as their number texts (3.14159265358979 and 63.6619772367582, this
// decimal exactly). Upper case, as the engine compares them after
// upper-casing the formula.
struct Zahlname {
    std::u16string_view name;
    std::u16string_view zahltext; // empty for the memory
};
inline constexpr std::array<Zahlname, 3> kZahlnamen{{
    {u"M", {}},
    {u"PI", u" 3.14159265358979"},
    {u"RHO", u" 63.6619772367582"},
}};
inline constexpr const Zahlname& kSpeichername = kZahlnamen[0];
inline constexpr const Zahlname& kPiName = kZahlnamen[1];

} // namespace tervano
