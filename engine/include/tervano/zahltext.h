// SPDX-License-Identifier: GPL-3.0-or-later
// The number text: how a real is written into a formula and read back.
#pragma once

#include "tervano/text.h"

#include <cstdint>
#include <optional>

namespace tervano {

// " 6", "-19", " .5", " 1E-05", " 9.33262154439441E+157": blank or "-",
// 15 significant digits, "." always, exponent form below 1E-4 and from 1E15.
Text Zahltext(double x);
void appendZahltext(Text& out, double x);

// Reads the longest number at the start of `s` (blanks, tabs and line feeds
// anywhere are skipped; "&H"/"&O" integers; "E" or "D" exponent). No number
// reads as 0. Returns nullopt when the value lies beyond the range of a real.
std::optional<double> LiesZahl(TextView s);

// Rounds to the nearest integer, halves to the even one; nullopt when the
// result does not fit the width.
std::optional<std::int16_t> rundeInt16(double x);
std::optional<std::int32_t> rundeInt32(double x);

} // namespace tervano
