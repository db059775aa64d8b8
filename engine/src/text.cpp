// SPDX-License-Identifier: GPL-3.0-or-later
#include "tervano/text.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tervano {

// Each match is replaced once, and the search resumes after it, so matches never overlap. For
// example, "aaa" with "aa" replaced by "b" gives "ba".
void Ersetze(Text& text, TextView suche, TextView ersatz) {
    // With an empty pattern, find would match at von every time without moving forward, and the
    // loop would never end.
    if (suche.empty()) return;
    std::size_t p = text.find(suche);
    // With no match, the text is left as it is and nothing is allocated.
    if (p == Text::npos) return;
    // One pass from left to right. The search goes on after each inserted
    // replacement, so it only ever sees the untouched rest of the old text:
    // building the result in one go gives the same text in linear time.
    Text out;
    out.reserve(text.size());
    std::size_t von = 0;
    while (p != Text::npos) {
        out.append(text, von, p - von);
        out.append(ersatz);
        von = p + suche.size();
        p = text.find(suche, von);
    }
    out.append(text, von, Text::npos);
    text = std::move(out);
}

namespace {
// One entry of the case table. lower_bound in upper needs the entries sorted by klein in ascending
// order.
struct Paar {
    char16_t klein, gross;
};
constexpr Paar kGross[] = {
#include "upper_table.inc"
};
} // namespace

// ASCII is mapped by arithmetic: 'q' (0x71) minus 0x20 gives 'Q'. Any other unit is found by
// binary search on klein, and a unit missing from the table comes back unchanged.
char16_t upper(char16_t c) {
    if (c < 0x80) return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 0x20) : c;
    const auto* it = std::lower_bound(std::begin(kGross), std::end(kGross), c,
                                      [](const Paar& p, char16_t k) { return p.klein < k; });
    return (it != std::end(kGross) && it->klein == c) ? it->gross : c;
}

// Each UTF-16 unit is mapped on its own, so the result always has the length of s.
Text upper(TextView s) {
    Text out(s);
    for (auto& c : out)
        c = upper(c);
    return out;
}

// Only U+0020 is trimmed, not tabs or line feeds. The result points into s's storage. For example,
// "  ab " gives a = 2 and b = 3, so substr(2, 2) is "ab".
TextView trimmed(TextView s) {
    const auto a = s.find_first_not_of(u' ');
    if (a == TextView::npos) return {};
    const auto b = s.find_last_not_of(u' ');
    return s.substr(a, b - a + 1);
}

namespace {
// One code point of UTF-8 text that does not start with an ASCII byte: its
// value and its length in bytes. A malformed sequence (a stray or unknown lead
// byte, one cut short, an overlong form, a surrogate, beyond U+10FFFF) gives
// gueltig false and the bytes it covers.
struct Zeichen {
    char32_t cp;
    std::size_t bytes;
    bool gueltig;
};

Zeichen naechstes(std::string_view s, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned b0 = byte(i);
    int len = 0;
    char32_t cp = 0, min = 0;
    if ((b0 & 0xE0) == 0xC0)
        len = 2, cp = b0 & 0x1F, min = 0x80;
    else if ((b0 & 0xF0) == 0xE0)
        len = 3, cp = b0 & 0x0F, min = 0x800;
    else if ((b0 & 0xF8) == 0xF0)
        len = 4, cp = b0 & 0x07, min = 0x10000;
    int k = 1;
    // The loop stops at the first byte that is not a continuation byte, so that byte is not
    // consumed. For example, E2 82 41 gives k = 2, and 0x41 is read next as its own character.
    for (; len && k < len && i + k < s.size() && (byte(i + k) & 0xC0) == 0x80; ++k)
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    // Overlong forms fail the min check. For example, C0 80 builds cp 0, which is below 0x80.
    if (len == 0 || k < len || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return {u'\uFFFD', static_cast<std::size_t>(std::max(k, 1)), false};
    return {cp, static_cast<std::size_t>(len), true};
}
} // namespace

// Each malformed sequence becomes one U+FFFD. Code points from U+10000 become surrogate pairs:
// U+1F600 minus 0x10000 is 0xF600, which gives 0xD83D and 0xDE00.
Text fromUtf8(std::string_view s) {
    Text out;
    // A UTF-16 unit never takes fewer than one byte, so s.size() units are always enough.
    out.reserve(s.size());
    const auto n = s.size();
    std::size_t i = 0;
    while (i < n) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        if (b0 < 0x80) {
            out.push_back(static_cast<char16_t>(b0));
            ++i;
            continue;
        }
        const auto z = naechstes(s, i);
        char32_t cp = z.cp;
        i += z.bytes;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

// This walks the text like fromUtf8 but counts units instead of storing them. It gives nullopt at
// the first malformed sequence, where fromUtf8 would put U+FFFD.
std::optional<std::size_t> utf16Laenge(std::string_view s) {
    std::size_t laenge = 0;
    for (std::size_t i = 0; i < s.size();) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++laenge;
            ++i;
            continue;
        }
        const auto z = naechstes(s, i);
        if (!z.gueltig) return std::nullopt;
        laenge += z.cp >= 0x10000 ? 2 : 1;
        i += z.bytes;
    }
    return laenge;
}

// The reserve is only a lower bound, because non-ASCII units take two to four bytes.
std::string toUtf8(TextView s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
            s[i + 1] <= 0xDFFF) {
            // For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200, which is 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

} // namespace tervano
