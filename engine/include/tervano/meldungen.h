// SPDX-License-Identifier: GPL-3.0-or-later
// Every message the engine can give, character for character.
#pragma once

#include <string_view>

namespace tervano::meldung {

// Constant messages that callers compare character for character: Berechnung::ok tests a request's
// message against Ok, and the Vorbedingung comments quote NegativeZahl and AsnAcsBereich, so
// changing any text changes what is matched.
inline constexpr std::u16string_view Ok = u"ok";
inline constexpr std::u16string_view UnzulaessigeKlammer = u"Unzulässige Klammersetzung";
inline constexpr std::u16string_view FehlendeOeffnende = u"Fehlende öffnende Klammer";
inline constexpr std::u16string_view FehlendeSchliessende = u"Fehlende schließende Klammer";
inline constexpr std::u16string_view DivisionDurch0 = u"Division durch 0";
// Berechne also gives this when the formula, or the formula with the memory put in, is longer than
// kMaxLaenge.
inline constexpr std::u16string_view Ueberlauf = u"Überlauf";
inline constexpr std::u16string_view NegativeBasis = u"Negative Basis mit gebrochenem Exponenten";
inline constexpr std::u16string_view NegativeZahl = u"SQR/LOG/LGN aus negativer Zahl";
// The trailing blank belongs to the message.
inline constexpr std::u16string_view AsnAcsBereich = u"ASN/ACS aus Zahl > 1 ";
inline constexpr std::u16string_view FakZuGross = u"Fakultätparameter zu groß";
inline constexpr std::u16string_view SyntaxError = u"Syntax Error";

} // namespace tervano::meldung
