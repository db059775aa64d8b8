// SPDX-License-Identifier: GPL-3.0-or-later
#include "tervano/eingabe.h"

#include <array>

namespace tervano {

namespace {

struct Regel {
    char16_t zeichen;
    char16_t ersatz[3]; // up to two characters, zero-terminated
};

// The typing rule, one row per character that does not stay as it is.
constexpr std::array<Regel, 22> kGetippt{{
    {u',', u"."},       {u'\u2070', u"^0"}, // superscript digits
    {u'\u00B9', u"^1"}, {u'\u00B2', u"^2"}, {u'\u00B3', u"^3"}, {u'\u2074', u"^4"},
    {u'\u2075', u"^5"}, {u'\u2076', u"^6"}, {u'\u2077', u"^7"}, {u'\u2078', u"^8"},
    {u'\u2079', u"^9"}, {u'\u207A', u"^+"}, // superscript signs and brackets
    {u'\u207B', u"^-"}, {u'\u207C', u"^="}, {u'\u207D', u"^("}, {u'\u207E', u"^)"},
    {u'\u00D7', u"*"},                     // multiplication sign
    {u'\u00B7', u"*"},                     // middle dot
    {u'\u00F7', u"/"},                     // division sign
    {u':', u"/"},       {u'\u2212', u"-"}, // minus sign
    {u'\u2013', u"-"},                     // en dash
}};

// Pasted characters that become a blank.
bool leerraum(char16_t c) {
    switch (c) {
    case u'\u00A0': // no-break space
    case u'\u202F': // narrow no-break space
    case u'\u2009': // thin space
    case u'\t':
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
    case u'\u0085': // next line
    case u'\u2028': // line separator
    case u'\u2029': // paragraph separator
        return true;
    default:
        return false;
    }
}

bool ziffer(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Appends what `c` becomes under the typing rule; returns how many characters.
std::size_t tippe(Text& aus, char16_t c) {
    // Most of a formula is plain ASCII that stays as it is.
    if (c < 0x80 && c != u',' && c != u':') {
        aus += c;
        return 1;
    }
    for (const Regel& r : kGetippt) {
        if (r.zeichen != c) continue;
        const TextView ersatz(r.ersatz);
        aus += ersatz;
        return ersatz.size();
    }
    aus += c;
    return 1;
}

// The length of a German-grouped integer part at `i`: one to three digits,
// one or more groups of a dot and three digits, then a comma. 0 if there is
// none, or if `i` is inside a longer number.
std::size_t gruppiert(TextView s, std::size_t i) {
    if (i > 0 && (ziffer(s[i - 1]) || s[i - 1] == u'.')) return 0;
    std::size_t j = i;
    while (j < s.size() && j - i < 3 && ziffer(s[j]))
        ++j;
    if (j == i || (j < s.size() && ziffer(s[j]))) return 0;
    bool gruppe = false;
    while (j + 3 < s.size() && s[j] == u'.' && ziffer(s[j + 1]) && ziffer(s[j + 2]) &&
           ziffer(s[j + 3])) {
        j += 4;
        gruppe = true;
    }
    return (gruppe && j < s.size() && s[j] == u',') ? j - i : 0;
}

} // namespace

Text getippt(TextView s) {
    Text aus;
    aus.reserve(s.size());
    for (const char16_t c : s)
        tippe(aus, c);
    return aus;
}

Text eingefuegt(TextView s, std::size_t& stelle) {
    Text aus;
    aus.reserve(s.size());
    std::size_t neueStelle = stelle;
    std::size_t gruppenEnde = 0; // dots before here are thousands separators
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (i == stelle) neueStelle = aus.size();
        const char16_t c = s[i];
        if (i >= gruppenEnde && ziffer(c)) gruppenEnde = i + gruppiert(s, i);
        if (c == u'.' && i < gruppenEnde) continue;
        tippe(aus, leerraum(c) ? u' ' : c);
    }
    if (stelle >= s.size()) neueStelle = aus.size();
    stelle = neueStelle;
    return aus;
}

Text eingefuegt(TextView s) {
    std::size_t stelle = 0;
    return eingefuegt(s, stelle);
}

} // namespace tervano
