// SPDX-License-Identifier: GPL-3.0-or-later
// Formulas written the way people write them in German, English and Swiss
// documents, spreadsheets and keyboards, each with what the writer meant
// written plainly beside it. The meaning is built with the formula, piece by
// piece, never by the input rule, so the rule is checked against the writer
// rather than against itself:
//   typed key by key, a formula gives the box text its paste gives;
//   a paste is refused, or it calculates what the writer meant;
//   two numbers with only white space between them are refused.
#include "getippt.h"
#include "tervano/eingabe.h"
#include "tervano/rechner.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using tervano::Text;
using tervano::TextView;
using tervano::test::getippt;

namespace {

// A text for a failure report: UTF-8, with what cannot be seen or told
// apart from a blank shown by its code ("1<U+00A0>234").
std::string zeige(TextView t) {
    std::string aus;
    for (char16_t c : t) {
        const bool unsichtbar = (c < 0x20) || (c >= 0x7F && c <= 0xA0) || c == 0xAD ||
                                (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) ||
                                (c >= 0x205F && c <= 0x2064) || c == 0x3000 || c == 0xFEFF;
        if (unsichtbar) {
            static const char* hex = "0123456789ABCDEF";
            aus += "<U+";
            for (int s = 12; s >= 0; s -= 4)
                aus += hex[(c >> s) & 0xF];
            aus += '>';
        } else {
            aus += tervano::toUtf8(TextView(&c, 1));
        }
    }
    return aus;
}

// What the writer wrote, and what it means in the formula language.
struct Stueck {
    Text geschrieben;
    std::string gemeint;
};

struct Formel {
    Text geschrieben;
    std::string gemeint;
    bool mussAbgelehnt = false; // two numbers side by side
};

class Schreiber {
  public:
    explicit Schreiber(std::uint32_t saat) : zufall_(saat) {}

    Formel formel() {
        mussAbgelehnt_ = false;
        Stueck f = ausdruck(0);
        if (satzende_) {
            // A grouped number at the end of a sentence: its point goes.
            f.geschrieben += eines({u".", u","});
            satzende_ = false;
        }
        if (ja(10)) f.geschrieben.insert(0, leer());
        if (ja(10)) f.geschrieben += eines({u" ", u"\n", u"\r\n", u"\t", u"\u00A0"});
        // Invisible characters from documents and web pages, anywhere.
        if (ja(12)) {
            for (int n = zahl(1, 3); n > 0; --n) {
                const auto wo =
                    static_cast<std::size_t>(zahl(0, static_cast<int>(f.geschrieben.size())));
                f.geschrieben.insert(
                    wo, eines({u"\u200B", u"\u200C", u"\u200D", u"\u2060", u"\u00AD", u"\uFEFF"}));
            }
        }
        return {std::move(f.geschrieben), std::move(f.gemeint), mussAbgelehnt_};
    }

  private:
    int zahl(int von, int bis) { return std::uniform_int_distribution<int>(von, bis)(zufall_); }
    bool ja(int prozent) { return zahl(1, 100) <= prozent; }
    TextView eines(std::initializer_list<TextView> auswahl) {
        return auswahl.begin()[zahl(0, static_cast<int>(auswahl.size()) - 1)];
    }

    std::string ziffern(int n) {
        std::string s;
        for (int k = 0; k < n; ++k)
            s += static_cast<char>('0' + zahl(0, 9));
        return s;
    }

    // White space between the pieces of a formula.
    Text leer() {
        Text t;
        for (int n = ja(80) ? 1 : 2; n > 0; --n)
            t += ja(60) ? TextView(u" ")
                        : eines({u"\u00A0", u"\u2002", u"\u2003", u"\u2007", u"\u2009", u"\u200A",
                                 u"\u202F", u"\u205F", u"\u3000", u"\t", u"\n"});
        return t;
    }
    Text vielleichtLeer(int prozent) { return ja(prozent) ? leer() : Text(); }

    // A number as German, English or Swiss writers write it; `mitDezimal`
    // tells whether it got a decimal part or an exponent.
    Stueck zahlText(bool& mitDezimal, bool exponentErlaubt = true) {
        const int stellen = ja(50) ? zahl(1, 3) : zahl(4, 10);
        std::string ganz =
            std::string(1, static_cast<char>('1' + zahl(0, 8))) + ziffern(stellen - 1);
        if (stellen == 1 && ja(15)) ganz = "0";
        const std::string nachkomma = ja(50) ? ziffern(zahl(1, 6)) : std::string();
        std::string exponent;
        Text exponentText;
        if (exponentErlaubt && ja(8)) {
            // "D": after "E" a sign would be an operator.
            exponentText = eines({u"D", u"d"});
            exponent = "D";
            if (ja(50)) {
                const bool minus = ja(70);
                exponentText += minus ? eines({u"-", u"\u2212"}) : TextView(u"+");
                exponent += minus ? '-' : '+';
            }
            const std::string e = ziffern(zahl(1, 2));
            exponentText += tervano::fromUtf8(e);
            exponent += e;
        }
        mitDezimal = !nachkomma.empty() || !exponent.empty();

        // The groups of three, the first of one to three digits.
        std::vector<std::string> gruppen;
        const std::size_t erste = (ganz.size() - 1) % 3 + 1;
        gruppen.push_back(ganz.substr(0, erste));
        for (std::size_t p = erste; p < ganz.size(); p += 3)
            gruppen.push_back(ganz.substr(p, 3));

        Text trenner, dezimal;
        switch (zahl(0, 4)) {
        case 0: // German
            // One group of "." alone reads as a decimal fraction.
            if (gruppen.size() >= 3 || (gruppen.size() == 2 && !nachkomma.empty())) {
                trenner = u".";
                dezimal = u",";
            }
            break;
        case 1: // English
            if (gruppen.size() >= 3 || (gruppen.size() == 2 && !nachkomma.empty())) {
                trenner = u",";
                dezimal = u".";
            }
            break;
        case 2: // Swiss
            if (gruppen.size() >= 2) {
                trenner = eines({u"'", u"\u2019"});
                dezimal = ja(80) ? u"." : u",";
            }
            break;
        case 3: // blanks of any width
            if (gruppen.size() >= 2) {
                trenner = eines({u" ", u"\u00A0", u"\u202F", u"\u2009", u"\u2007"});
                dezimal = eines({u",", u"."});
            }
            break;
        default:
            break;
        }
        Stueck z;
        if (trenner.empty()) {
            dezimal = eines({u",", u"."});
            z.geschrieben = tervano::fromUtf8(ganz);
            if (ganz == "0" && !nachkomma.empty() && ja(30)) z.geschrieben.clear(); // ",5"
        } else {
            for (std::size_t k = 0; k < gruppen.size(); ++k) {
                if (k > 0) z.geschrieben += trenner;
                z.geschrieben += tervano::fromUtf8(gruppen[k]);
            }
            // Only a number in groups may end a sentence with its point.
            satzendeMoeglich_ = exponent.empty();
        }
        if (!nachkomma.empty()) z.geschrieben += dezimal + tervano::fromUtf8(nachkomma);
        z.geschrieben += exponentText;
        z.gemeint = ganz + (nachkomma.empty() ? "" : "." + nachkomma) + exponent;
        return z;
    }

    Stueck zahlText() {
        bool mitDezimal = false;
        return zahlText(mitDezimal);
    }

    // An amount of money: the currency before or after the number.
    Stueck betrag(bool vorzeichenErlaubt = true) {
        const TextView waehrung = eines({u"\u20AC", u"$", u"\u00A3", u"\u00A5", u"EUR", u"CHF",
                                         u"Fr.", u"\u20AC", u"\u20AC", u"$"});
        const bool wort = waehrung.size() > 1;
        const Text zwischen(wort || ja(50) ? eines({u" ", u" ", u"\u00A0", u"\u202F"}) : u"");
        bool mitDezimal = false;
        Stueck z = zahlText(mitDezimal, false);
        const bool minus = vorzeichenErlaubt && ja(10);
        const Text zeichen(minus ? eines({u"-", u"\u2212"}) : TextView(u""));
        Stueck b;
        if (ja(50)) {
            b.geschrieben = ja(50) ? zeichen + Text(waehrung) + zwischen + z.geschrieben
                                   : Text(waehrung) + zwischen + zeichen + z.geschrieben;
        } else {
            b.geschrieben = zeichen + z.geschrieben + zwischen + Text(waehrung);
            satzendeMoeglich_ = false;
        }
        b.gemeint = (minus ? "-" : "") + z.gemeint;
        return b;
    }

    // Two numbers with nothing but white space between them: two cells of a
    // table, two lines. One plain blank joins groups ("12 345"), so it only
    // stands between them where the first has a decimal part.
    Stueck nebeneinander() {
        mussAbgelehnt_ = true;
        bool mitDezimal = false;
        Stueck a = ja(20) ? betrag() : zahlText(mitDezimal);
        // Unsigned: a sign would make it a subtraction.
        Stueck b = ja(20) ? betrag(false) : zahlText();
        Text zwischen(eines({u"\t", u"\n", u"\r\n", u"  ", u" \t", u"\t\t", u"\u00A0\u00A0"}));
        if (mitDezimal && ja(40)) zwischen = eines({u" ", u"\u00A0", u"\u202F"});
        satzendeMoeglich_ = false;
        return {a.geschrieben + zwischen + b.geschrieben, a.gemeint + " " + b.gemeint};
    }

    // A superscript exponent: one character, or a run read as one exponent.
    Stueck hoch() {
        switch (zahl(0, 7)) {
        case 0:
        case 1:
        case 2:
            return {u"\u00B2", "^2"};
        case 3:
            return {u"\u00B3", "^3"};
        case 4:
            return {u"\u207B\u00B9", "^(-1)"};
        case 5:
            return {u"\u207B\u00B3", "^(-3)"};
        case 6:
            return {u"\u00B9\u2070", "^(10)"};
        default:
            return {u"\u00B2\u00B3", "^(23)"};
        }
    }

    Stueck operand(int tiefe) {
        satzendeMoeglich_ = false;
        Stueck o;
        const int art = zahl(1, 100);
        if (art <= 4 && !mussAbgelehnt_) {
            o = nebeneinander();
            return o;
        }
        if (art <= 25) {
            o = betrag();
            return o;
        }
        if (art <= 33) {
            o = {u"\u03C0", "PI"};
        } else if (art <= 45 && tiefe == 0) {
            const Stueck innen = ausdruck(tiefe + 1);
            o = {u"(" + vielleichtLeer(20) + innen.geschrieben + vielleichtLeer(20) + u")",
                 "(" + innen.gemeint + ")"};
            satzendeMoeglich_ = false;
        } else {
            o = zahlText();
        }
        if (o.gemeint != "PI" && ja(15)) {
            const Stueck h = hoch();
            o.geschrieben += h.geschrieben;
            o.gemeint += h.gemeint;
            satzendeMoeglich_ = false;
        }
        if (o.gemeint != "PI" && ja(8)) {
            // A factor of π; written after a blank now and then, as in print.
            o.geschrieben += ja(85) ? u"\u03C0" : u" \u03C0";
            o.gemeint += "*PI";
            satzendeMoeglich_ = false;
        }
        if (ja(10)) {
            const Text minus(eines({u"-", u"\u2212", u"\u2013"}));
            o = {minus + vielleichtLeer(10) + o.geschrieben, "-" + o.gemeint};
        }
        return o;
    }

    Stueck ausdruck(int tiefe) {
        Stueck a = operand(tiefe);
        for (int n = zahl(tiefe == 0 ? 0 : 1, 2); n > 0; --n) {
            Text op;
            char gemeint = '+';
            switch (zahl(0, 3)) {
            case 0:
                op = u"+";
                break;
            case 1:
                op = eines({u"-", u"\u2212", u"\u2013", u"\u2011", u"\u2010"});
                gemeint = '-';
                break;
            case 2:
                op = eines({u"*", u"\u00D7", u"\u00B7", u"\u22C5", u"\u2219"});
                gemeint = '*';
                break;
            default:
                op = eines({u"/", u"\u00F7", u":", u"\u2044", u"\u2215"});
                gemeint = '/';
                break;
            }
            const Stueck b = operand(tiefe);
            a.geschrieben += vielleichtLeer(40) + op + vielleichtLeer(40) + b.geschrieben;
            a.gemeint += gemeint + b.gemeint;
        }
        if (tiefe == 0) satzende_ = satzendeMoeglich_ && ja(15);
        return a;
    }

    std::mt19937 zufall_;
    bool mussAbgelehnt_ = false;
    bool satzendeMoeglich_ = false; // the last piece written is a number in groups
    bool satzende_ = false;
};

// A calculation's outcome, for comparing and showing.
std::string ergebnis(const tervano::Berechnung& b) {
    std::string text = tervano::toUtf8(b.meldung);
    if (b.ok()) text.append(" ").append(tervano::toUtf8(b.formelbox));
    return text;
}

TEST(RuleOnGeneratedFormulas, MeansWhatTheWriterMeant) {
    constexpr int kFaelle = 10000;
    constexpr int kGezeigt = 5; // failures shown of each kind
    Schreiber schreiber(20240611);
    tervano::Rechner rechner;
    int abgelehnt = 0, mussAbgelehnt = 0, gemeint = 0;
    std::vector<std::string> getipptAnders, falschGerechnet, nichtAbgelehnt, nichtStabil;
    std::vector<std::string> unerwartetAbgelehnt;
    auto melde = [](std::vector<std::string>& liste, const Formel& f, const std::string& was) {
        std::ostringstream s;
        s << "  " << zeige(f.geschrieben) << "  (meant " << f.gemeint << "): " << was;
        liste.push_back(s.str());
    };

    for (int fall = 0; fall < kFaelle; ++fall) {
        const Formel f = schreiber.formel();
        const tervano::Einfuegung e = tervano::einfuegen(f.geschrieben);
        mussAbgelehnt += f.mussAbgelehnt;
        if (tervano::eingabeRegel(e.text) != e.text)
            melde(nichtStabil, f, "rule again gives " + zeige(tervano::eingabeRegel(e.text)));
        if (e.ablehnung) {
            ++abgelehnt;
            if (!f.mussAbgelehnt) melde(unerwartetAbgelehnt, f, tervano::toUtf8(*e.ablehnung));
            continue;
        }
        if (f.mussAbgelehnt) {
            melde(nichtAbgelehnt, f, "accepted as " + zeige(e.text));
            continue;
        }
        const Text getippt = tervano::test::getippt(f.geschrieben);
        if (getippt != e.text)
            melde(getipptAnders, f, "pasted " + zeige(e.text) + ", typed " + zeige(getippt));
        const std::string eingefuegt = ergebnis(rechner.berechne(e.text, u""));
        const std::string soll = ergebnis(rechner.berechne(tervano::fromUtf8(f.gemeint), u""));
        if (eingefuegt == soll) {
            ++gemeint;
        } else {
            melde(falschGerechnet, f,
                  "pasted " + zeige(e.text) + " gives " + eingefuegt + ", meant " + soll);
        }
    }

    std::cout << "Generated formulas: " << kFaelle << " cases, " << mussAbgelehnt
              << " two numbers side by side, " << abgelehnt << " refused, " << gemeint
              << " accepted and calculated as meant\n";
    RecordProperty("cases", kFaelle);
    RecordProperty("refused", abgelehnt);
    RecordProperty("meant", gemeint);

    // A refusal of a formula the rule could have read is no fault, but the
    // first few are worth a look.
    std::cout << unerwartetAbgelehnt.size() << " refused though readable";
    for (std::size_t k = 0; k < unerwartetAbgelehnt.size() && k < kGezeigt; ++k)
        std::cout << (k == 0 ? ", such as:\n" : "\n") << unerwartetAbgelehnt[k];
    std::cout << '\n';

    auto bericht = [&](const std::vector<std::string>& liste, const char* titel) {
        std::ostringstream s;
        s << liste.size() << ' ' << titel << ", the first ones:";
        for (std::size_t k = 0; k < liste.size() && k < kGezeigt; ++k)
            s << '\n' << liste[k];
        return s.str();
    };
    EXPECT_TRUE(getipptAnders.empty()) << bericht(getipptAnders, "typed unlike pasted");
    EXPECT_TRUE(falschGerechnet.empty()) << bericht(falschGerechnet, "calculated otherwise");
    EXPECT_TRUE(nichtAbgelehnt.empty()) << bericht(nichtAbgelehnt, "side by side, accepted");
    EXPECT_TRUE(nichtStabil.empty()) << bericht(nichtStabil, "changed by the rule again");
}

} // namespace
