// SPDX-License-Identifier: GPL-3.0-or-later
// How text gets into a formula: the rules for typed and for pasted text.
// They turn what a German keyboard, a document or a spreadsheet brings into
// the formula language, so that no such text is silently misread. Neither
// changes what a formula means once it is in the box.
#pragma once

#include "tervano/text.h"

#include <cstddef>

namespace tervano {

// The typing rule, character by character:
//   ","                        -> "."  (the decimal point)
//   superscripts ⁰¹²³⁴⁵⁶⁷⁸⁹⁺⁻⁼⁽⁾ -> "^" and the ordinary character ("²" -> "^2")
//   "×" (U+00D7), "·" (U+00B7) -> "*"
//   "÷" (U+00F7), ":"          -> "/"
//   "−" (U+2212), "–" (U+2013) -> "-"
// Every other character stays.
Text getippt(TextView s);

// The paste rule: the typing rule, and before it
//   a number with German thousands separators and a decimal comma
//   ("1.234.567,89") loses the dots between its groups ("1234567,89");
//   a number without a comma ("1.234") keeps them;
//   no-break (U+00A0), narrow no-break (U+202F) and thin (U+2009) spaces,
//   tabs and line breaks become blanks, which a formula ignores: a pasted
//   text of several lines is one formula.
// `stelle`, a position in `s`, is moved to the same place in the result.
Text eingefuegt(TextView s, std::size_t& stelle);
Text eingefuegt(TextView s);

} // namespace tervano
