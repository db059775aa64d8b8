// SPDX-License-Identifier: GPL-3.0-or-later
// How text gets into a formula: the rules for typed and for pasted text.
// They turn what a German keyboard, a document or a spreadsheet brings into
// the formula language, so that no such text is silently misread. Neither
// changes what a formula means once it is in the box.
#pragma once

#include "tervano/text.h"

#include <cstddef>
#include <string_view>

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
//   a number written in groups of three loses its thousands separators when
//   a decimal sign follows ("1.234.567,89" -> "1234567,89", "1,234.5" ->
//   "1234.5") or when it has two groups or more ("1.234.567" -> "1234567");
//   "1.234" keeps its point (and "1,234" becomes "1.234");
//   several superscripts in a row are one exponent in brackets ("10⁻³" ->
//   "10^(-3)"), where typing makes each its own power;
//   no-break (U+00A0), narrow no-break (U+202F) and thin (U+2009) spaces,
//   tabs and line breaks become blanks, which a formula ignores: a pasted
//   text of several lines is one formula.
// `stelle`, a position in `s`, is moved to the same place in the result.
Text eingefuegt(TextView s, std::size_t& stelle);
Text eingefuegt(TextView s);

// A place at `ab` or after where UTF-8 text may be cut so that the paste rule
// gives for the two pieces what it gives for the whole; the end of the text
// if there is none. For converting a text too long to hold at once.
std::size_t schnitt(std::string_view utf8, std::size_t ab);

} // namespace tervano
