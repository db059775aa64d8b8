// SPDX-License-Identifier: GPL-3.0-or-later
#include "tervano/eingabe.h"

#include "tervano/zahlen.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <vector>

namespace tervano {

namespace {

struct Bereich {
    char16_t von, bis;
};
#include "zeichenklassen.inc"

template <std::size_t N> bool inBereichen(const std::array<Bereich, N>& bereiche, char16_t c) {
    const auto* b = std::ranges::lower_bound(bereiche, c, {}, &Bereich::bis);
    return b != bereiche.end() && b->von <= c;
}

struct Ersatz {
    char16_t zeichen, wird;
};

// Superscripts and the ordinary characters they stand for.
constexpr std::array<Ersatz, 15> kHochgestellt{{
    {u'\u00B2', u'2'}, // ² (sorted by code)
    {u'\u00B3', u'3'}, // ³
    {u'\u00B9', u'1'}, // ¹
    {u'\u2070', u'0'}, // ⁰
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

// Operators written in other ways.
constexpr std::array<Ersatz, 12> kOperatoren{{
    {u':', u'/'},      // the school sign for division
    {u'\u00B7', u'*'}, // · middle dot
    {u'\u00D7', u'*'}, // × multiplication sign
    {u'\u00F7', u'/'}, // ÷ division sign
    {u'\u2010', u'-'}, // ‐ hyphen
    {u'\u2011', u'-'}, // ‑ non-breaking hyphen
    {u'\u2013', u'-'}, // – en dash
    {u'\u2044', u'/'}, // ⁄ fraction slash
    {u'\u2212', u'-'}, // − minus sign
    {u'\u2215', u'/'}, // ∕ division slash
    {u'\u2219', u'*'}, // ∙ bullet operator
    {u'\u22C5', u'*'}, // ⋅ dot operator
}};

template <std::size_t N> char16_t nachschlagen(const std::array<Ersatz, N>& tabelle, char16_t c) {
    const auto* e = std::ranges::lower_bound(tabelle, c, {}, &Ersatz::zeichen);
    return e != tabelle.end() && e->zeichen == c ? e->wird : char16_t{0};
}

// The operator that `c` is another way of writing, or 0.
char16_t operatorZeichen(char16_t c) {
    return nachschlagen(kOperatoren, c);
}

constexpr char16_t kPi = u'\u03C0';
constexpr char16_t kApostroph = u'\u2019'; // ’ right single quotation mark

char16_t hochgestellt(char16_t c) {
    return c < 0x80 ? char16_t{0} : nachschlagen(kHochgestellt, c);
}

// Tabs and line breaks: a blank in the formula, but never between the
// groups of one number (two cells, two lines).
bool zeilenraum(char16_t c) {
    switch (c) {
    case u'\t':
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case u'\u0085': // next line
    case u'\u2028': // line separator
    case u'\u2029': // paragraph separator
        return true;
    default:
        return false;
    }
}

// The space separators: a blank, also between groups.
bool leerzeichen(char16_t c) {
    return c >= 0x20 && inBereichen(kLeerzeichen, c);
}

// White space of any kind.
bool leerraum(char16_t c) {
    return leerzeichen(c) || zeilenraum(c);
}

bool formatzeichen(char16_t c) {
    return c >= 0xAD && inBereichen(kFormatzeichen, c);
}

bool buchstabe(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool dezimalzeichen(char16_t c) {
    return c == u'.' || c == u',';
}

// What may stand between two groups of digits.
bool trennzeichen(char16_t c) {
    return dezimalzeichen(c) || c == u'\'' || c == kApostroph || c == u' ';
}

// The characters of a number being typed: the next key may change what
// they mean. Blanks too, which may separate its groups, and the invisible
// characters that the rule drops.
bool offenesZeichen(char16_t c) {
    return istZiffer(c) || dezimalzeichen(c) || c == u'\'' || c == kApostroph || hochgestellt(c) ||
           leerzeichen(c) || formatzeichen(c);
}

// The length of a currency written at `i`: a sign, or "EUR", "CHF", "Fr."
// standing as a word of their own; 0 when none is there.
std::size_t waehrung(TextView s, std::size_t i) {
    if (s[i] >= 0x24 && inBereichen(kWaehrungszeichen, s[i])) return 1;
    if (i > 0 && buchstabe(s[i - 1])) return 0;
    for (const TextView wort : {TextView(u"EUR"), TextView(u"CHF"), TextView(u"Fr.")}) {
        if (s.substr(i, wort.size()) != wort) continue;
        const std::size_t ende = i + wort.size();
        if (ende < s.size() && buchstabe(s[ende])) continue;
        return wort.size();
    }
    return 0;
}

// Whether a number without a sign starts at `i`: one the reader reads, or
// the same with a decimal comma.
bool ziffernBeginn(TextView s, std::size_t i) {
    if (i >= s.size()) return false;
    if (zahlumfang(s, i).zahl()) return true;
    return s[i] == u',' && i + 1 < s.size() && istZiffer(s[i + 1]);
}

// Whether a number starts at `i`, perhaps with a sign (written in any of the
// ways the rule knows) and blanks before it.
// Whether a currency ends before `i`, blanks between.
bool waehrungDavor(TextView s, std::size_t i) {
    while (i > 0 && leerraum(s[i - 1]))
        --i;
    for (std::size_t w = 1; w <= 3 && w <= i; ++w)
        if (waehrung(s, i - w) == w) return true;
    return false;
}

bool zahlBeginn(TextView s, std::size_t i) {
    if (i < s.size() && (s[i] == u'+' || operatorZeichen(s[i]) == u'-' || s[i] == u'-')) {
        ++i;
        while (i < s.size() && leerraum(s[i]))
            ++i;
    }
    return ziffernBeginn(s, i);
}

// Places in the text that move with it as a pass rewrites it.
struct Stellen {
    // The caret, the open part's start and end, and where the key was typed.
    std::array<std::size_t, 4> p;

    // Before a pass: nothing found yet.
    struct Lauf {
        const Stellen& alt;
        std::array<std::size_t, 4> neu{kKeineStelle, kKeineStelle, kKeineStelle, kKeineStelle};
        // Character `i` of the old text goes to `ziel` in the new one.
        void bei(std::size_t i, std::size_t ziel) {
            for (std::size_t k = 0; k < alt.p.size(); ++k)
                if (alt.p[k] == i && neu[k] == kKeineStelle) neu[k] = ziel;
        }
        // The places at or beyond the end of the old text.
        Stellen ende(std::size_t laenge, std::size_t ziel) {
            for (std::size_t k = 0; k < alt.p.size(); ++k)
                if (alt.p[k] != kKeineStelle && alt.p[k] >= laenge && neu[k] == kKeineStelle)
                    neu[k] = ziel;
            return Stellen{neu};
        }
        // The new text was cut back to `laenge`.
        void gekuerzt(std::size_t laenge) {
            for (auto& n : neu)
                if (n != kKeineStelle && n > laenge) n = laenge;
        }
    };
    Lauf lauf() const { return Lauf{*this}; }
    bool offen(std::size_t von, std::size_t bis) const {
        return p[1] != kKeineStelle && von < p[2] && p[1] < bis;
    }
};

// What the rule found that a paste must not get past.
struct Befund {
    std::optional<Text> grund;
    void melde(Text t) {
        if (!grund) grund = std::move(t);
    }
};

Text inAnfuehrung(TextView t) {
    constexpr std::size_t kZeigbar = 16; // the message line shows one line
    Text aus = u"\u201E";
    if (t.size() > kZeigbar) {
        aus.append(t.substr(0, kZeigbar));
        aus += u'\u2026';
    } else {
        aus.append(t);
    }
    aus += u'\u201C';
    return aus;
}

constexpr TextView kAbgelehnt = u"Einfügen abgelehnt: ";

// Pass 0: format characters go before anything looks at a character's
// neighbours.
Text ohneFormat(TextView s, Stellen& st) {
    Text aus;
    aus.reserve(s.size());
    auto lauf = st.lauf();
    for (std::size_t i = 0; i < s.size(); ++i) {
        lauf.bei(i, aus.size());
        if (!formatzeichen(s[i])) aus += s[i];
    }
    st = lauf.ende(s.size(), aus.size());
    return aus;
}

// Pass 1, character by character: space separators, operators, π and
// currency. Tabs and line breaks wait for the numbers to be read, which they
// must not join; superscripts for the numbers they follow to be read.
Text zeichenweise(TextView s, Stellen& st, Befund* befund) {
    Text aus;
    aus.reserve(s.size() + 8);
    auto lauf = st.lauf();
    for (std::size_t i = 0; i < s.size();) {
        lauf.bei(i, aus.size());
        const char16_t c = s[i];
        if (c < 0x80 && c != u':' && c != u'$' && c != u'E' && c != u'C' && c != u'F') {
            aus += c; // most of a formula stays as it is
            ++i;
            continue;
        }
        if (leerzeichen(c)) {
            aus += u' ';
            ++i;
            continue;
        }
        if (const std::size_t w = waehrung(s, i); w && i + w != st.p[3]) {
            // (One just typed waits for the next key: "CHF" may go on.)
            std::size_t danach = i + w;
            while (danach < s.size() && leerraum(s[danach]))
                ++danach;
            std::size_t davor = aus.size();
            while (davor > 0 && leerraum(aus[davor - 1]))
                --davor;
            // Next to one number only, and with nothing of a number on its
            // other side: its going must join nothing. Beside another
            // currency it would be no sign of that number either.
            const auto zahlteil = [](char16_t z) {
                return istZiffer(z) || hochgestellt(z) || dezimalzeichen(z) || z == u'\'' ||
                       z == kApostroph;
            };
            const char16_t links = davor > 0 ? aus[davor - 1] : u'\0';
            const char16_t rechts = danach < s.size() ? s[danach] : u'\0';
            const bool nachZahl = istZiffer(links);
            // After a number a sign is an operator: "12 € + 3".
            const bool vorZahl = ziffernBeginn(s, danach) || (!nachZahl && zahlBeginn(s, danach));
            const bool frei = !zahlteil(vorZahl ? links : rechts);
            if (vorZahl != nachZahl && frei && !waehrungDavor(s, i) &&
                (danach >= s.size() || !waehrung(s, danach))) {
                // It goes with the blanks between it and the number.
                if (nachZahl) {
                    aus.resize(davor);
                    lauf.gekuerzt(davor);
                    danach = i + w;
                }
                for (std::size_t k = i; k < danach; ++k)
                    lauf.bei(k, aus.size());
                i = danach;
                continue;
            }
            // A word that stays would read as letters of the formula.
            if (befund && w > 1)
                befund->melde(Text(kAbgelehnt) + inAnfuehrung(s.substr(i, w)) +
                              u" kein Formelzeichen");
            for (std::size_t k = i; k < i + w; ++k) {
                lauf.bei(k, aus.size());
                aus += s[k];
            }
            i += w;
            continue;
        }
        if (c == kPi) {
            // "2π" is two times π, as "2 π" is.
            std::size_t davor = aus.size();
            while (davor > 0 && leerraum(aus[davor - 1]))
                --davor;
            const char16_t vor = davor > 0 ? aus[davor - 1] : u'\0';
            const char16_t hoch = hochgestellt(vor);
            if (istZiffer(vor) || dezimalzeichen(vor) || vor == u')' || istZiffer(hoch) ||
                hoch == u')')
                aus += u'*';
            aus += kPiName.name;
            ++i;
            continue;
        }
        const char16_t op = operatorZeichen(c);
        aus += op ? op : c;
        ++i;
    }
    st = lauf.ende(s.size(), aus.size());
    return aus;
}

// Pass 3: superscripts, after the numbers they follow have been read. One is
// "^" and its character; several in a row are one exponent in brackets; a
// run still being typed waits for its end.
Text hochgestellte(TextView s, Stellen& st) {
    Text aus;
    aus.reserve(s.size() + 8);
    auto lauf = st.lauf();
    for (std::size_t i = 0; i < s.size();) {
        lauf.bei(i, aus.size());
        std::size_t n = 0;
        while (i + n < s.size() && hochgestellt(s[i + n]))
            ++n;
        if (n == 0) {
            aus += s[i++];
            continue;
        }
        if (st.offen(i, i + n)) {
            for (std::size_t k = 0; k < n; ++k) {
                lauf.bei(i + k, aus.size());
                aus += s[i + k];
            }
        } else if (n == 1) {
            aus += u'^';
            aus += hochgestellt(s[i]);
        } else {
            aus += u"^(";
            for (std::size_t k = 0; k < n; ++k) {
                lauf.bei(i + k, aus.size());
                aus += hochgestellt(s[i + k]);
            }
            aus += u')';
        }
        i += n;
    }
    st = lauf.ende(s.size(), aus.size());
    return aus;
}

// A number as written: runs of digits and the separators between them. A
// number that starts with "." or "," has an empty first run.
struct Zahl {
    std::vector<std::pair<std::size_t, std::size_t>> laeufe; // [von, bis) in the text
    std::vector<char16_t> trenner;                           // trenner[k] precedes laeufe[k + 1]
    std::size_t laenge(std::size_t k) const { return laeufe[k].second - laeufe[k].first; }
};

// How the runs `von` to `bis` (inclusive) of a number read. `nach` is a "."
// or "," right after them, or 0.
struct Deutung {
    bool eindeutig = true;
    bool gruppiert = false;
    std::size_t dezimal = 0;  // the run after the decimal sign; 0 when there is none
    bool dezimalNach = false; // `nach` is the decimal sign of a grouped number
};

Deutung deute(const Zahl& z, std::size_t von, std::size_t bis, char16_t nach) {
    const std::size_t k = bis - von; // separators inside
    if (k == 0) return Deutung{};
    const char16_t g = z.trenner[von];
    const std::size_t r0 = z.laenge(von);
    if (r0 >= 1 && r0 <= 3) {
        std::size_t m = 0;
        while (m < k && z.trenner[von + m] == g && z.laenge(von + m + 1) == 3)
            ++m;
        const char16_t letzter = z.trenner[bis - 1];
        if (m == k) {
            // One group of "." or "," alone is a decimal fraction ("1.234").
            if (!dezimalzeichen(g) || m >= 2) return Deutung{.gruppiert = true};
            if (nach && nach != g) return Deutung{.gruppiert = true, .dezimalNach = true};
        } else if (m >= 1 && m == k - 1 && dezimalzeichen(letzter) && letzter != g) {
            return Deutung{.gruppiert = true, .dezimal = bis};
        }
    }
    if (k == 1 && dezimalzeichen(g)) return Deutung{.dezimal = bis};
    return Deutung{.eindeutig = false};
}

// Pass 2, number by number: the separators of groups go, the decimal sign
// becomes ".".
class Zahlen {
  public:
    Zahlen(TextView t, Stellen& st, Befund* befund) : t_(t), st_(st), befund_(befund) {}

    Text lies() {
        aus_.reserve(t_.size());
        for (std::size_t i = 0; i < t_.size();) {
            if (ziffernBeginn(t_, i)) {
                i = zahl(i);
            } else {
                lauf_.bei(i, aus_.size());
                aus_ += zeilenraum(t_[i]) ? u' ' : t_[i];
                ++i;
            }
        }
        st_ = lauf_.ende(t_.size(), aus_.size());
        return std::move(aus_);
    }

  private:
    // Reads the number at `i` and writes it; returns the place after it.
    std::size_t zahl(std::size_t i) {
        z_.laeufe.clear();
        z_.trenner.clear();
        std::size_t j = i;
        if (!istZiffer(t_[j])) {
            z_.laeufe.emplace_back(j, j);
            z_.trenner.push_back(t_[j++]);
        }
        // The digits of an exponent are no number of their own: they stay
        // as they are. Before them stands its letter or "^", perhaps with a
        // sign between.
        const std::size_t vor = i > 1 && (t_[i - 1] == u'+' || t_[i - 1] == u'-') ? i - 2 : i - 1;
        if (istZiffer(t_[i]) && i > 0 && (t_[vor] == u'^' || exponentNach(t_, vor).ziffern == i)) {
            while (j < t_.size() && istZiffer(t_[j])) {
                lauf_.bei(j, aus_.size());
                aus_ += t_[j++];
            }
            return satzzeichen(j);
        }
        for (;;) {
            const std::size_t von = j;
            while (j < t_.size() && istZiffer(t_[j]))
                ++j;
            z_.laeufe.emplace_back(von, j);
            if (j + 1 < t_.size() && trennzeichen(t_[j]) && istZiffer(t_[j + 1])) {
                z_.trenner.push_back(t_[j++]);
                continue;
            }
            break;
        }
        const std::size_t zahlEnde = j;
        char16_t nach = 0;
        if (j < t_.size() && dezimalzeichen(t_[j])) nach = t_[j++];
        // An exponent counts with its digits only: a letter alone may be
        // the start of a word.
        const std::size_t exponent = j;
        j = exponentNach(t_, j).endeMitZiffern();
        // A point or comma after the exponent is read as after the number.
        const std::size_t nachExponent = j;
        if (j > exponent && j < t_.size() && dezimalzeichen(t_[j]) &&
            !(j + 1 < t_.size() && istZiffer(t_[j + 1])))
            ++j;
        const std::size_t ende = j;
        if (st_.offen(i, ende)) {
            // Still being typed: as it stands.
            for (std::size_t k = i; k < ende; ++k) {
                lauf_.bei(k, aus_.size());
                aus_ += t_[k];
            }
            return ende;
        }
        const bool satzende =
            exponent == nachExponent && (zahlEnde + 1 >= t_.size() || leerraum(t_[zahlEnde + 1]));
        const std::size_t letzter = z_.trenner.size();
        const Deutung d = deute(z_, 0, letzter, nach);
        if (d.eindeutig) {
            schreibe(0, letzter, d);
        } else if (std::ranges::find(z_.trenner, u' ') != z_.trenner.end()) {
            // Numbers side by side: each on its own.
            std::size_t von = 0;
            for (std::size_t k = 0; k <= letzter; ++k) {
                if (k < letzter && z_.trenner[k] != u' ') continue;
                const Deutung teil = deute(z_, von, k, k == letzter ? nach : char16_t{0});
                if (teil.eindeutig) {
                    schreibe(von, k, teil);
                } else {
                    unklar(von, k);
                }
                if (k < letzter) {
                    lauf_.bei(z_.laeufe[k].second, aus_.size());
                    aus_ += u' ';
                }
                von = k + 1;
            }
        } else {
            unklar(0, letzter);
        }
        if (nach) {
            lauf_.bei(zahlEnde, aus_.size());
            // A point or comma after a number at the end or before a blank
            // ends a sentence ("1.234.567."); as the number's last character
            // it would change nothing, so it goes whatever the number.
            if (!satzende) aus_ += u'.';
        }
        for (std::size_t k = exponent; k < nachExponent; ++k) {
            lauf_.bei(k, aus_.size());
            aus_ += t_[k];
        }
        return satzzeichen(nachExponent);
    }

    // A point or comma at `i`, after an exponent, not before a digit: at the
    // end or before a blank it ends a sentence, otherwise it is a point.
    // Returns the place after it.
    std::size_t satzzeichen(std::size_t i) {
        if (i >= t_.size() || !dezimalzeichen(t_[i]) ||
            (i + 1 < t_.size() && istZiffer(t_[i + 1])) || st_.offen(i, i + 1))
            return i;
        lauf_.bei(i, aus_.size());
        if (!(i + 1 >= t_.size() || leerraum(t_[i + 1]))) aus_ += u'.';
        return i + 1;
    }

    void schreibe(std::size_t von, std::size_t bis, const Deutung& d) {
        for (std::size_t k = von; k <= bis; ++k) {
            if (k > von) {
                lauf_.bei(z_.laeufe[k].first - 1, aus_.size());
                if (k == d.dezimal) aus_ += u'.';
            }
            for (std::size_t p = z_.laeufe[k].first; p < z_.laeufe[k].second; ++p) {
                lauf_.bei(p, aus_.size());
                aus_ += t_[p];
            }
        }
    }

    // A number whose separators fit no way of writing one stays as it is, so
    // that the rule never makes one of it later; a paste is refused.
    void unklar(std::size_t von, std::size_t bis) {
        const std::size_t a = z_.laeufe[von].first;
        const std::size_t b = z_.laeufe[bis].second;
        if (befund_)
            befund_->melde(Text(kAbgelehnt) + u"Zahl " + inAnfuehrung(t_.substr(a, b - a)) +
                           u" unklar");
        for (std::size_t p = a; p < b; ++p) {
            lauf_.bei(p, aus_.size());
            aus_ += t_[p];
        }
    }

    TextView t_;
    Stellen& st_;
    Befund* befund_;
    Stellen::Lauf lauf_{st_.lauf()};
    Text aus_;
    Zahl z_;
};

// The part of `s` that is being typed at `offen`: the digits, separators and
// superscripts around it.
std::pair<std::size_t, std::size_t> offenerTeil(TextView s, std::size_t offen) {
    if (offen == kKeineStelle || offen > s.size()) return {kKeineStelle, kKeineStelle};
    std::size_t von = offen, bis = offen;
    while (von > 0 && offenesZeichen(s[von - 1]))
        --von;
    while (bis < s.size() && offenesZeichen(s[bis]))
        ++bis;
    if (von == bis) return {kKeineStelle, kKeineStelle};
    return {von, bis};
}

// One pass of the rule; `offen` moves with the text like `stelle`.
Text einmal(TextView s, std::size_t& stelle, std::size_t& offen, Befund* befund) {
    const auto [von, bis] = offenerTeil(s, offen);
    Stellen st{{stelle, von, bis, offen}};
    const Text ohne = ohneFormat(s, st);
    const Text zeichen = zeichenweise(ohne, st, befund);
    const Text hoch = hochgestellte(zeichen, st);
    Text aus = Zahlen(hoch, st, befund).lies();
    stelle = st.p[0];
    offen = st.p[3];
    return aus;
}

// The rule until it changes nothing more: what one pass writes can put
// characters side by side that another reads anew (a dropped sign or
// separator), so that the box's text never moves under the next key.
std::optional<Text> fremd(TextView t);

Text regel(TextView s, std::size_t& stelle, std::size_t offen, Befund* befund) {
    Text aus = einmal(s, stelle, offen, befund);
    // A paste is judged by what it says, before a further pass could join
    // what it holds apart ("1<tab>234").
    if (befund && !befund->grund) befund->grund = fremd(aus);
    if (aus == s) return aus; // text in the formula language, mostly
    for (int runde = 0; runde < 4; ++runde) {
        Text weiter = einmal(aus, stelle, offen, befund);
        if (weiter == aus) break;
        aus = std::move(weiter);
    }
    return aus;
}

// The characters the formula language reads: digits, point, blank, operators,
// brackets, "&" of "&H" and "&O", and the letters of its words (the function
// codes, M, PI, RHO, the exponent's E and D, the digits A to F of "&H").
bool formelzeichen(char16_t c) {
    if (istZiffer(c)) return true;
    if (c < 0x80 && TextView(u" .+-*/\\^#~()&").find(c) != TextView::npos) return true;
    const char16_t g = upper(c);
    return (g < 0x80 && TextView(u"ABCDEFGHIKLMNOPQRSTX").find(g) != TextView::npos) ||
           g == u'\u00DB'; // "û", the root
}

Text zeichenName(TextView s, std::size_t i) {
    char32_t cp = s[i];
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000)
        cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
    char hex[8];
    const auto [ende, fehler] = std::to_chars(hex, hex + sizeof hex, std::uint32_t(cp), 16);
    std::string code(hex, ende);
    for (char& h : code)
        if (h >= 'a') h = static_cast<char>(h - 'a' + 'A');
    code.insert(0, code.size() < 4 ? 4 - code.size() : 0, '0');
    const Text nummer = u"U+" + fromUtf8(code);
    const bool sichtbar = cp > 0x20 && !(cp >= 0x7F && cp < 0xA0) && !(cp >= 0xD800 && cp < 0xE000);
    if (!sichtbar) return nummer;
    Text zeichen = cp >= 0x10000 ? Text(s.substr(i, 2)) : Text(1, s[i]);
    return cp < 0x80 ? inAnfuehrung(zeichen) : inAnfuehrung(zeichen) + u" (" + nummer + u")";
}

bool wortzeichen(char16_t c) {
    return istZiffer(c) || buchstabe(c) || c == u'.' || c == u'&';
}

// Whether the word of the formula language `w` stands for a number: a
// number, a hexadecimal or octal one, the memory or a constant.
bool istZahlwort(TextView w) {
    if (w.empty()) return false;
    if (ziffernBeginn(w, 0) || w[0] == u'&') return true;
    const Text g = upper(w);
    return std::ranges::any_of(kZahlnamen, [&g](const Zahlname& n) { return g == n.name; });
}

// Why the rule's result `t` is no formula for certain, or nothing.
std::optional<Text> fremd(TextView t) {
    for (std::size_t i = 0; i < t.size(); ++i)
        if (!formelzeichen(t[i]))
            return Text(kAbgelehnt) + zeichenName(t, i) + u" kein Formelzeichen";
    // Points in a row belong to no number ("4,,5" or "1,.").
    if (t.find(u"..") != TextView::npos) return Text(kAbgelehnt) + u"„..“ unklar";
    for (std::size_t i = 0; i < t.size();) {
        if (!wortzeichen(t[i])) {
            ++i;
            continue;
        }
        std::size_t ende = i;
        while (ende < t.size() && wortzeichen(t[ende]))
            ++ende;
        const TextView wort = t.substr(i, ende - i);
        std::size_t weiter = ende;
        while (weiter < t.size() && t[weiter] == u' ')
            ++weiter;
        // "π2" and "PI 2" would read as one number.
        const Text gross = upper(wort);
        const TextView pi = kPiName.name;
        for (std::size_t p = gross.find(pi); p != Text::npos; p = gross.find(pi, p + 1)) {
            const std::size_t nach = i + p + pi.size();
            if (ziffernBeginn(t, nach) ||
                (nach == ende && weiter > ende && ziffernBeginn(t, weiter)))
                return Text(kAbgelehnt) + u"Zahl direkt nach \u03C0";
        }
        // Two numbers with only white space between them: two cells, two
        // lines. Digits with blanks between are never one number any more.
        if (weiter > ende && istZiffer(t[ende - 1]) && ziffernBeginn(t, weiter))
            return Text(kAbgelehnt) + u"zwei Zahlen ohne Rechenzeichen";
        if (weiter > ende && weiter < t.size() && istZahlwort(wort)) {
            std::size_t naechstes = weiter;
            while (naechstes < t.size() && wortzeichen(t[naechstes]))
                ++naechstes;
            if (istZahlwort(t.substr(weiter, naechstes - weiter)))
                return Text(kAbgelehnt) + u"zwei Zahlen ohne Rechenzeichen";
        }
        i = ende;
    }
    return std::nullopt;
}

} // namespace

Text eingabeRegel(TextView s, std::size_t& stelle, std::size_t offen) {
    return regel(s, stelle, offen, nullptr);
}

Text eingabeRegel(TextView s) {
    std::size_t stelle = 0;
    return regel(s, stelle, kKeineStelle, nullptr);
}

std::optional<Text> ablehnung(TextView s) {
    return einfuegen(s).ablehnung;
}

Einfuegung einfuegen(TextView s) {
    Befund befund;
    std::size_t stelle = 0;
    Einfuegung e{regel(s, stelle, kKeineStelle, &befund), std::move(befund.grund)};
    if (!e.ablehnung) e.ablehnung = fremd(e.text);
    return e;
}

bool kommaIstDezimalpunkt(TextView davor) {
    std::size_t von = davor.size();
    while (von > 0 && (istZiffer(davor[von - 1]) || trennzeichen(davor[von - 1])) &&
           davor[von - 1] != u' ')
        --von;
    const TextView zahl = davor.substr(von);
    if (zahl.empty() || !istZiffer(zahl.front()) || !istZiffer(zahl.back())) return true;
    // One to three digits, then groups of three after "." or ",": the comma may
    // separate the next group, or be the decimal sign after German groups,
    // whose points go with it.
    std::size_t i = 0;
    while (i < zahl.size() && istZiffer(zahl[i]))
        ++i;
    if (i > 3) return true;
    const char16_t g = i < zahl.size() ? zahl[i] : u'.';
    while (i < zahl.size()) {
        if (zahl[i] != g || !dezimalzeichen(g) || i + 4 > zahl.size()) return true;
        for (std::size_t k = i + 1; k < i + 4; ++k)
            if (!istZiffer(zahl[k])) return true;
        i += 4;
    }
    return false;
}

std::size_t schnitt(std::string_view utf8, std::size_t ab) {
    const auto ascii = [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; };
    for (std::size_t p = std::max<std::size_t>(ab, 1); p < utf8.size(); ++p) {
        const char vor = utf8[p - 1];
        // After an operator or opening bracket: no number, superscript run or
        // currency reaches across it. After a sign only where it follows a
        // digit or ")": a number takes a sign only after its exponent's
        // letter (zahlumfang), and a sign before a currency would reach across.
        if (std::string_view("*/\\^(#~").find(vor) != std::string_view::npos) return p;
        if ((vor == '+' || vor == '-') && p >= 2 && (istZiffer(utf8[p - 2]) || utf8[p - 2] == ')'))
            return p;
        // After a closing bracket, unless a "π" follows, which takes a "*".
        if (vor == ')' && ascii(utf8[p])) return p;
        // Amid eight digits: a group has at most three.
        if (p >= 4 && p + 4 <= utf8.size() &&
            std::all_of(utf8.begin() + static_cast<std::ptrdiff_t>(p - 4),
                        utf8.begin() + static_cast<std::ptrdiff_t>(p + 4), istZiffer<char>))
            return p;
    }
    return utf8.size();
}

} // namespace tervano
