// SPDX-License-Identifier: GPL-3.0-or-later
// Text primitives of the engine: 16-bit texts, replace-all, upper-casing,
// trimming and UTF-8 conversion. Nothing here depends on the process locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tervano {

using Text = std::u16string;
using TextView = std::u16string_view;

// Replaces every occurrence of `Suche` (never empty) in `Text`, left to right,
// without looking again at what was just inserted.
void Ersetze(Text& Text, TextView Suche, TextView Ersatz);

// Upper-cases letter by letter; the length never changes (ß stays ß).
Text upper(TextView s);
char16_t upper(char16_t c);

// Removes blanks (U+0020 only) at both ends.
TextView trimmed(TextView s);

// UTF-8 <-> UTF-16; malformed UTF-8 becomes U+FFFD, lone surrogates too.
Text fromUtf8(std::string_view s);
std::string toUtf8(TextView s);

// The length that fromUtf8(s) would have, or nothing when `s` is not valid
// UTF-8 (when fromUtf8 would have to put in a U+FFFD). Allocates nothing, so a
// caller can turn away a text too long for a formula before converting it.
std::optional<std::size_t> utf16Laenge(std::string_view s);

} // namespace tervano
