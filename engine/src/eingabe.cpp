// SPDX-License-Identifier: GPL-3.0-or-later
#include "tervano/eingabe.h"

#include "zeichen.h"

#include <algorithm>
#include <array>

namespace tervano {

namespace {

struct Ersatz {
    char16_t zeichen, wird;
};

// Superscripts and the ordinary characters they stand for.
constexpr std::array<Ersatz, 15> kHochgestellt{{
    {u'\u2070', u'0'}, // ⁰
    {u'\u00B9', u'1'}, // ¹
    {u'\u00B2', u'2'}, // ²
    {u'\u00B3', u'3'}, // ³
    {u'\u2074', u'4'}, // ⁴
    {u'\u2075', u'5'}, // ⁵
    {u'\u2076', u'6'}, // ⁶
    {u'\u2077', u'7'}, // ⁷
    {u'\u2078', u'8'}, // ⁸
    {u'\u2079', u'9'}, // ⁹
    {u'\u207A', u'+'}, // ⁺
    {u'\u207B', u'-'}, // ⁻
    {u'\u207C', u'='}, // ⁼
    {u'\u207D', u'('}, // ⁽
    {u'\u207E', u')'}, // ⁾
}};

// The other characters the typing rule replaces.
constexpr std::array<Ersatz, 7> kZeichen{{
    {u',', u'.'},      // the decimal comma
    {u'\u00D7', u'*'}, // × multiplication sign
    {u'\u00B7', u'*'}, // · middle dot
    {u'\u00F7', u'/'}, // ÷ division sign
    {u':', u'/'},      // the school sign for division
    {u'\u2212', u'-'}, // − minus sign
    {u'\u2013', u'-'}, // – en dash
}};

// What `c` stands for in `tabelle`, or 0.
template <std::size_t N> char16_t nachschlagen(const std::array<Ersatz, N>& tabelle, char16_t c) {
    const auto* e = std::ranges::find(tabelle, c, &Ersatz::zeichen);
    return e == tabelle.end() ? char16_t{0} : e->wird;
}

char16_t hochgestellt(char16_t c) {
    return c < 0x80 ? char16_t{0} : nachschlagen(kHochgestellt, c);
}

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

bool gruppenzeichen(char16_t c) {
    return istZiffer(c) || c == u'.' || c == u',';
}

// Appends what `c` becomes under the typing rule.
void tippe(Text& aus, char16_t c) {
    // Most of a formula is plain ASCII that stays as it is.
    if (c < 0x80 && c != u',' && c != u':') {
        aus += c;
    } else if (const char16_t h = hochgestellt(c)) {
        aus += u'^';
        aus += h;
    } else {
        const char16_t z = nachschlagen(kZeichen, c);
        aus += z ? z : c;
    }
}

struct Gruppen {
    std::size_t laenge = 0; // of the integer part, separators included
    char16_t trenner = 0;   // the separator between its groups
};

// A number written in groups of three at `i`: one to three digits, then
// groups of a separator ("." or ",") and three digits. It is one when the
// other of the two signs, the decimal sign, follows ("1.234,5", "1,234.5"),
// or when two groups or more stand alone ("1.234.567"): a single group
// without a decimal sign ("1.234") is a decimal fraction. Nothing at `i`
// when it stands inside a longer number.
Gruppen gruppiert(TextView s, std::size_t i) {
    const std::size_t n = s.size();
    if (i > 0 && gruppenzeichen(s[i - 1])) return {};
    std::size_t j = i;
    while (j < n && j - i < 3 && istZiffer(s[j]))
        ++j;
    if (j == i || j >= n || (s[j] != u'.' && s[j] != u',')) return {};
    const char16_t trenner = s[j];
    int gruppen = 0;
    while (j + 3 < n && s[j] == trenner && istZiffer(s[j + 1]) && istZiffer(s[j + 2]) &&
           istZiffer(s[j + 3]) && (j + 4 >= n || !istZiffer(s[j + 4]))) {
        j += 4;
        ++gruppen;
    }
    if (gruppen == 0) return {};
    const bool dezimal = j < n && s[j] == (trenner == u'.' ? u',' : u'.');
    const bool alleinstehend = gruppen >= 2 && (j >= n || !gruppenzeichen(s[j]));
    return (dezimal || alleinstehend) ? Gruppen{j - i, trenner} : Gruppen{};
}

} // namespace

Text getippt(TextView s) {
    Text aus;
    aus.reserve(s.size());
    for (const char16_t c : s)
        tippe(aus, c);
    return aus;
}

namespace {

// The paste rule's characters that stand for others on their own: blanks,
// superscripts (several in a row one exponent), and the typing rule's
// characters but the comma, which may be part of a number's groups.
Text zeichenweise(TextView s, std::size_t& stelle) {
    Text aus;
    aus.reserve(s.size());
    std::size_t neueStelle = stelle;
    for (std::size_t i = 0; i < s.size();) {
        if (i == stelle) neueStelle = aus.size();
        const char16_t c = s[i];
        // Several superscripts in a row are one exponent: "10⁻³" is 10^(-3),
        // "10²³" is 10^(23).
        std::size_t lauf = 0;
        while (i + lauf < s.size() && hochgestellt(s[i + lauf]))
            ++lauf;
        if (lauf >= 2) {
            aus += u"^(";
            for (std::size_t k = 0; k < lauf; ++k) {
                if (k > 0 && i + k == stelle) neueStelle = aus.size();
                aus += hochgestellt(s[i + k]);
            }
            aus += u')';
            i += lauf;
            continue;
        }
        if (leerraum(c))
            aus += u' ';
        else if (c == u',')
            aus += c;
        else
            tippe(aus, c);
        ++i;
    }
    if (stelle >= s.size()) neueStelle = aus.size();
    stelle = neueStelle;
    return aus;
}

// The separators of grouped numbers dropped, and the comma a point. The
// groups are looked for in what the formula will hold, so that the rule
// leaves its own result as it is.
Text ohneGruppen(TextView s, std::size_t& stelle) {
    Text aus;
    aus.reserve(s.size());
    std::size_t neueStelle = stelle;
    Gruppen gruppen;
    std::size_t gruppenEnde = 0; // separators before here are dropped
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (i == stelle) neueStelle = aus.size();
        const char16_t c = s[i];
        if (i >= gruppenEnde && istZiffer(c)) {
            gruppen = gruppiert(s, i);
            gruppenEnde = i + gruppen.laenge;
        }
        if (i < gruppenEnde && c == gruppen.trenner) continue;
        aus += c == u',' ? u'.' : c;
    }
    if (stelle >= s.size()) neueStelle = aus.size();
    stelle = neueStelle;
    return aus;
}

} // namespace

Text eingefuegt(TextView s, std::size_t& stelle) {
    return ohneGruppen(zeichenweise(s, stelle), stelle);
}

Text eingefuegt(TextView s) {
    std::size_t stelle = 0;
    return eingefuegt(s, stelle);
}

std::size_t schnitt(std::string_view utf8, std::size_t ab) {
    const auto ziffer8 = [](char c) { return c >= '0' && c <= '9'; };
    const auto ascii = [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; };
    for (std::size_t p = std::max<std::size_t>(ab, 1); p < utf8.size(); ++p) {
        // Between two ASCII characters, the first no part of a grouped
        // number: no group and no run of superscripts spans the cut.
        if (ascii(utf8[p - 1]) && ascii(utf8[p]) && !ziffer8(utf8[p - 1]) && utf8[p - 1] != '.' &&
            utf8[p - 1] != ',')
            return p;
        // Amid eight digits: a group has at most three.
        if (p >= 4 && p + 4 <= utf8.size() &&
            std::all_of(utf8.begin() + static_cast<std::ptrdiff_t>(p - 4),
                        utf8.begin() + static_cast<std::ptrdiff_t>(p + 4), ziffer8))
            return p;
    }
    return utf8.size();
}

} // namespace tervano
