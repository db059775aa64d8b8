// SPDX-License-Identifier: GPL-3.0-or-later
// How text gets into a formula: one rule for whatever a keyboard, a document
// or a spreadsheet brings, typed or pasted, so that the same characters mean
// the same in the formula box, the memory box and tervano-calc, and nothing
// is silently misread. It leaves text in the formula language as it is.
//
// The rule, on the whole text:
//   characters      format characters (Unicode Cf: zero-width space and
//                   joiners, word joiner, soft hyphen, byte-order mark, ...)
//                   are dropped; every space separator (Unicode Zs), tab and
//                   line break becomes a blank; "×" "·" "⋅" "∙" -> "*";
//                   "÷" ":" "⁄" "∕" -> "/"; "−" "–" "‑" "‐" -> "-";
//                   "π" -> "PI" ("*PI" right after a digit, "." or ")").
//   superscripts    ⁰¹²³⁴⁵⁶⁷⁸⁹⁺⁻⁼⁽⁾: one -> "^" and its character ("10²" ->
//                   "10^2"); a run -> one exponent in brackets ("10⁻³" ->
//                   "10^(-3)").
//   numbers         digits with separators between them, read as a whole:
//                   groups of three after one to three digits, separated by
//                   "." or "," (two groups or more, or a decimal sign after
//                   them: the other of the two), by "'" or "’" or by a blank
//                   (one group is enough): the separators go ("1.234.567,89",
//                   "1,234,567.89", "1'234.50", "1 234,5"); otherwise one "."
//                   or "," is the decimal point ("12,5", "1,234" -> "1.234").
//                   A "." or "," right after a number at the end of the text
//                   or before a blank ends a sentence and goes.
//   currency        a currency sign (Unicode Sc: "€", "$", "£", "¥", ...) or
//                   "EUR", "CHF", "Fr." directly before or after a number
//                   (blanks between) goes, with those blanks.
// The exponent of a number (after E or D) stays as it is.
#pragma once

#include "tervano/text.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace tervano {

// No place: the rule treats the whole text as complete.
inline constexpr std::size_t kKeineStelle = static_cast<std::size_t>(-1);

// The rule on `s`. `stelle`, a place in `s`, moves to the same place in the
// result. `offen` is where a key was just typed: the number or run of
// superscripts that touches it is left as typed, since the next key may still
// change what it means ("1,234" may go on as "1,234,567" or end as "1,234"),
// and the rule takes it when the text is complete or the typing moves on.
Text eingabeRegel(TextView s, std::size_t& stelle, std::size_t offen = kKeineStelle);
Text eingabeRegel(TextView s);

// Why a pasted text (or a formula given to tervano-calc) is refused, or
// nothing when the rule reads it for certain: a character the formula
// language does not read, two numbers with nothing but white space between
// them, a number whose separators fit no way of writing one ("12.03.2024",
// "1,2,3"), or a digit right after "π". The text is German and names what
// was refused.
std::optional<Text> ablehnung(TextView s);

// A paste: the text under the rule, or why it is refused.
struct Einfuegung {
    Text text;
    std::optional<Text> ablehnung;
};
Einfuegung einfuegen(TextView s);

// Whether a comma typed after `davor` (the text before the caret) can only be
// the decimal point, so that it may become "." at once: not when it follows
// one to three digits or a number in groups, where it may separate groups or
// turn the groups' points into separators ("1.234,5").
bool kommaIstDezimalpunkt(TextView davor);

// A place at `ab` or after where UTF-8 text may be cut so that the rule gives
// for the two pieces what it gives for the whole; the end of the text if
// there is none. For converting a text too long to hold at once.
std::size_t schnitt(std::string_view utf8, std::size_t ab);

} // namespace tervano
