// SPDX-License-Identifier: GPL-3.0-or-later
// The evaluator: it rewrites the formula text until one number is left.
//
// Every pass streams through the text once. Bracket pairs come off a stack
// and each precedence group is applied while copying the text forward, which
// gives the same text as redoing "find the first ')' / the next operator"
// from the start each time, without the quadratic cost on long formulas.
#include "elementar.h"
#include "grenzen.h"
#include "tervano/meldungen.h"
#include "tervano/rechner.h"
#include "tervano/zahlen.h"
#include "tervano/zahltext.h"

#include <cmath>
#include <limits>
#include <vector>

namespace tervano {
namespace {

// The precedence group of an operator character, strongest first: "^", then
// "*" and "/", then "\\", then "#" and "~"; -1 for any other character.
int gruppe(char16_t c) {
    switch (c) {
    case u'^':
        return 0;
    case u'*':
    case u'/':
        return 1;
    case u'\\':
        return 2;
    case u'#':
    case u'~':
        return 3;
    default:
        return -1;
    }
}
constexpr int kGruppen = 4;

// The place of the first operator at or after `ab`, or npos.
std::size_t naechsterOperator(TextView s, std::size_t ab) {
    for (; ab < s.size(); ++ab)
        if (gruppe(s[ab]) >= 0) return ab;
    return TextView::npos;
}

// A "+" or "-" after an operator or "(" stays a sign.
bool vorzeichenBleibt(char16_t vorher) {
    return vorher == u'(' || gruppe(vorher) >= 0;
}

// Each run of "+" and "-" becomes one sign: "-" for an odd number of "-".
void faltVorzeichen(Text& s) {
    std::size_t aus = 0;
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] != u'+' && s[i] != u'-') {
            s[aus++] = s[i++];
            continue;
        }
        bool minus = false;
        for (; i < s.size() && (s[i] == u'+' || s[i] == u'-'); ++i)
            minus ^= (s[i] == u'-');
        s[aus++] = minus ? u'-' : u'+';
    }
    s.resize(aus);
}

// True when the "+" or "-" at i is the sign of an exponent, which stays a
// sign: the one right after an exponent's letter, which the reader takes
// with the exponent. After "D" always ("1D-3" is how a formula writes a
// small number). After "E" only where the "E" ends a decimal mantissa:
// digits and points, at least one digit, not after a letter ("A1E-3" and
// "&H1E-3" are a word and a hexadecimal number, whose "E" is no exponent).
// The engine's own results look like that ("1E-05"); other texts with an
// "E" keep the meaning they always had. The mantissa may hold points in a
// row ("1..E-3"): the sign stays, though the reader stops at the second
// point.
bool istExponentVorzeichen(const Text& s, std::size_t i) {
    if (i == 0) return false;
    const std::size_t buchstabe = i - 1;
    if (exponentNach(s, buchstabe).ziffern <= i) return false;
    if (s[buchstabe] == u'D') return true;
    std::size_t k = buchstabe;
    bool ziffer = false;
    while (k > 0 && (istZiffer(s[k - 1]) || s[k - 1] == u'.')) {
        ziffer = ziffer || istZiffer(s[k - 1]);
        --k;
    }
    return ziffer && !(k > 0 && s[k - 1] >= u'A' && s[k - 1] <= u'Z');
}

// "+" and "-" between two operands become the operators "#" and "~".
void kodiereVorzeichen(Text& s) {
    char16_t vorher = u'*';
    for (std::size_t i = 0; i < s.size(); ++i) {
        char16_t& c = s[i];
        if ((c == u'+' || c == u'-') && !vorzeichenBleibt(vorher) && !istExponentVorzeichen(s, i))
            c = (c == u'+') ? u'#' : u'~';
        vorher = c;
    }
}

// One operation of the precedence passes, `op` one of the operator characters.
// Gives "ok" and the value in `ergebnis`, or the message of the fault and
// leaves `ergebnis` alone.
TextView rechne(char16_t op, double a, double b, double& ergebnis) {
    double v = 0;
    switch (op) {
    case u'#':
        v = a + b;
        break;
    case u'~':
        v = a - b;
        break;
    case u'*':
        v = a * b;
        break;
    case u'/':
        if (b == 0) return meldung::DivisionDurch0;
        v = a / b;
        break;
    case u'\\': {
        if (b == 0) return meldung::DivisionDurch0;
        const auto ra = rundeInt32(a);
        if (!ra) return meldung::Ueberlauf;
        const auto rb = rundeInt32(b);
        if (!rb) return meldung::Ueberlauf;
        if (*rb == 0) return meldung::DivisionDurch0;
        if (*ra == std::numeric_limits<std::int32_t>::min() && *rb == -1) return meldung::Ueberlauf;
        v = static_cast<double>(*ra / *rb);
        break;
    }
    case u'^':
        if (a == 0) {
            if (b < 0) return meldung::DivisionDurch0;
            v = 0;
            break;
        }
        if (elementar::logProduktUeber(a, b, 700)) return meldung::Ueberlauf;
        if (a < 0 && b != std::floor(b)) return meldung::NegativeBasis;
        v = elementar::pow(a, b);
        break;
    }
    if (!std::isfinite(v)) return meldung::Ueberlauf;
    ergebnis = v;
    return meldung::Ok;
}

// Reads a text as a real; a number beyond the range of a real is an overflow.
bool lies(TextView s, double& wert, Text& meldungText) {
    const auto w = LiesZahl(s);
    if (!w) {
        meldungText = meldung::Ueberlauf;
        return false;
    }
    wert = *w;
    return true;
}

// The precedence passes over s ("^", "*/", "\\", "#~"), each operation
// replaced by the number text of its value. `hilf` is scratch space.
bool werteAus(Text& s, Text& hilf, double& ergebnis, Text& meldungText) {
    if (s.empty()) {
        // An empty formula yields what the result register holds. That is
        // what the caller handed in, since nothing has been calculated yet,
        // so it may be a value that no number text can hold.
        if (!std::isfinite(ergebnis)) {
            meldungText = meldung::Ueberlauf;
            return false;
        }
        s = Zahltext(ergebnis);
        return true;
    }
    // Operations never bring in operators, so a group absent now stays absent.
    bool vorhanden[kGruppen] = {};
    for (char16_t c : s)
        if (const int g = gruppe(c); g >= 0) vorhanden[g] = true;

    for (int g = 0; g < kGruppen; ++g) {
        if (!vorhanden[g]) continue;
        Text& aus = hilf;
        aus.clear();
        std::size_t linksAb = 0; // where the left operand starts in `aus`
        const std::size_t n = s.size();
        std::size_t i = 0;
        for (;;) {
            const std::size_t k = naechsterOperator(s, i);
            if (k == Text::npos) {
                aus.append(s, i, Text::npos);
                break;
            }
            aus.append(s, i, k - i);
            if (gruppe(s[k]) != g) {
                aus.push_back(s[k]);
                linksAb = aus.size();
                i = k + 1;
                continue;
            }
            std::size_t r = naechsterOperator(s, k + 1);
            if (r == Text::npos) r = n;
            double a = 0, b = 0;
            if (!lies(TextView(aus).substr(linksAb), a, meldungText) ||
                !lies(TextView(s).substr(k + 1, r - k - 1), b, meldungText))
                return false;
            const TextView fehler = rechne(s[k], a, b, ergebnis);
            if (fehler != meldung::Ok) {
                meldungText = fehler;
                return false;
            }
            aus.resize(linksAb);
            appendZahltext(aus, ergebnis);
            if (aus.size() + (n - r) > kMaxLaenge) {
                meldungText = meldung::Ueberlauf;
                return false;
            }
            i = r;
        }
        s.swap(aus);
    }
    return true;
}

} // namespace

void Rechner::Parser(Text& Funk, Text& Meldung, double& Ergebnis) {
    Meldung = meldung::Ok;
    auto zuLang = [&] {
        if (Funk.size() <= kMaxLaenge) return false;
        Meldung = meldung::Ueberlauf;
        return true;
    };
    if (zuLang()) return;
    for (auto& c : Funk)
        c = upper(c);

    // Normalisation.
    Ersetze(Funk, u" ", u"");
    for (const Zahlname& n : kZahlnamen)
        if (!n.zahltext.empty()) Ersetze(Funk, n.name, n.zahltext);
    Ersetze(Funk, u"\u00DB", u"SQR"); // "û" upper-cased stands for the root
    if (zuLang()) return;
    faltVorzeichen(Funk);
    if (Funk.find(u"()") != Text::npos) {
        Meldung = meldung::UnzulaessigeKlammer;
        return;
    }

    kodiereVorzeichen(Funk);

    // Brackets, innermost and leftmost first: `aus` is the text as far as it
    // has been reduced, `offen` the places of its unmatched "(".
    Text& aus = puffer_[0];
    Text& innen = puffer_[1];
    Text& hilf = puffer_[2];
    aus.clear();
    std::vector<std::size_t> offen;
    const std::size_t n = Funk.size();
    auto abbruch = [&](std::size_t rest) { Funk = aus + Funk.substr(rest); };
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = Funk[i];
        if (c != u')') {
            if (c == u'(') offen.push_back(aus.size());
            aus.push_back(c);
            continue;
        }
        if (offen.empty()) {
            Meldung = meldung::FehlendeOeffnende;
            return abbruch(i);
        }
        const std::size_t q = offen.back();
        offen.pop_back();
        innen.assign(aus, q + 1);
        double wert = 0;
        if (!werteAus(innen, hilf, Ergebnis, Meldung) || !lies(innen, wert, Meldung))
            return abbruch(i);
        const TextView name = q >= 3 ? TextView(aus).substr(q - 3, 3) : TextView();
        std::int16_t fehler = 0;
        bool bekannt = true;
        Funktion(name, wert, Meldung, fehler, bekannt);
        if (fehler == 1) return abbruch(i);
        aus.resize(bekannt ? q - 3 : q);
        appendZahltext(aus, wert);
        if (aus.size() + (n - i - 1) > kMaxLaenge) {
            Meldung = meldung::Ueberlauf;
            return abbruch(i + 1);
        }
    }
    Funk.swap(aus);
    if (!offen.empty()) {
        Meldung = meldung::FehlendeSchliessende;
        return;
    }

    innen = Funk;
    double wert = 0;
    if (werteAus(innen, hilf, Ergebnis, Meldung) && lies(innen, wert, Meldung)) Ergebnis = wert;
}

} // namespace tervano
