// SPDX-License-Identifier: GPL-3.0-or-later
// Where a number stands in a text, as the number reader takes it.
#include "tervano/zahlen.h"
#include "tervano/zahltext.h"
#include "testname.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

using tervano::Text;
using tervano::TextView;
using tervano::Zahlumfang;
using tervano::Zwischenraum;

namespace tervano {
void PrintTo(const Zahlumfang& u, std::ostream* os) {
    *os << "anfang " << u.anfang << ", mantisse " << u.mantisse << ", exponent " << u.exponent
        << ", ziffern " << u.ziffern << ", ende " << u.ende;
}
} // namespace tervano

namespace {

// A text, the places zahlumfang gives for a number at its start, and the
// value the reader gives for the whole text.
struct Umfang {
    Text text;
    std::size_t mantisse, exponent, ziffern, ende;
    double wert;
    Zwischenraum zwischenraum = Zwischenraum::Endet;
};

void PrintTo(const Umfang& f, std::ostream* os) {
    *os << testname::zeige(f.text);
}

class NumberExtent : public testing::TestWithParam<Umfang> {};

TEST_P(NumberExtent, IsWhatTheReaderReads) {
    const Umfang& f = GetParam();
    EXPECT_EQ(tervano::zahlumfang(f.text, 0, f.zwischenraum),
              (Zahlumfang{0, f.mantisse, f.exponent, f.ziffern, f.ende}));
    EXPECT_EQ(tervano::LiesZahl(f.text), f.wert);
}

// Worked out by hand from the reader's rules: digits with at most one point
// and at least one digit, then "E" or "D" (either case), a sign, digits; a
// letter without digits is the exponent 0 and taken with its sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberExtent,
    testing::Values(Umfang{u"1.5E-3", 3, 3, 5, 6, 1.5e-3}, Umfang{u".5", 2, 2, 2, 2, 0.5},
                    Umfang{u"1E", 1, 1, 2, 2, 1}, Umfang{u"2D+3", 1, 1, 3, 4, 2000},
                    Umfang{u"1.2.3", 3, 3, 3, 3, 1.2}, Umfang{u"E5", 0, 0, 0, 0, 0},
                    Umfang{u"12E+", 2, 2, 4, 4, 12}, Umfang{u"5.", 2, 2, 2, 2, 5},
                    Umfang{u".", 0, 0, 0, 0, 0}, Umfang{u".E5", 0, 0, 0, 0, 0},
                    Umfang{u"", 0, 0, 0, 0, 0}, Umfang{u"3,5", 1, 1, 1, 1, 3},
                    Umfang{u"12ABC", 2, 2, 2, 2, 12}, Umfang{u"1d2", 1, 1, 2, 3, 100},
                    Umfang{u"4e-", 1, 1, 3, 3, 4}, Umfang{u"7E+-2", 1, 1, 3, 3, 7},
                    Umfang{u"1E2.5", 1, 1, 2, 3, 100}, Umfang{u"0.25D-2x", 4, 4, 6, 7, 0.0025},
                    Umfang{u"-1", 0, 0, 0, 0, -1},
                    // Blanks, tabs and line feeds: the reader skips them, the input rule
                    // and the window do not.
                    Umfang{u"2 3", 1, 1, 1, 1, 23},
                    Umfang{u"2 3", 3, 3, 3, 3, 23, Zwischenraum::Ueberlesen},
                    Umfang{u"1.5 E - 3 ", 3, 4, 8, 9, 1.5e-3, Zwischenraum::Ueberlesen},
                    Umfang{u"1\t2\n.5E 1", 6, 6, 8, 9, 125, Zwischenraum::Ueberlesen},
                    Umfang{u"6 E", 1, 2, 3, 3, 6, Zwischenraum::Ueberlesen}),
    testname::nach([](const Umfang& f) {
        return testname::lesbar(f.text) +
               (f.zwischenraum == Zwischenraum::Ueberlesen ? "_skipping_blanks" : "");
    }));

TEST(NumberExtent, StartsWhereItIsAsked) {
    const TextView s = u"X+12.5E3*2";
    EXPECT_EQ(tervano::zahlumfang(s, 2), (Zahlumfang{2, 6, 6, 7, 8}));
    EXPECT_FALSE(tervano::zahlumfang(s, 0).zahl());
    EXPECT_FALSE(tervano::zahlumfang(s, 1).zahl());
    EXPECT_EQ(tervano::zahlumfang(s, 9).ende, 10u);
    EXPECT_FALSE(tervano::zahlumfang(s, 10).zahl()); // at the end
}

// An exponent counts with its digits only where the caller says so.
TEST(NumberExtent, EndWithDigitsLeavesALetterAlone) {
    const struct {
        TextView text;
        std::size_t ende;
    } faelle[] = {{u"2E", 1}, {u"2E+", 1}, {u"2E+1", 4}, {u"2E1", 3}, {u"2.5", 3}, {u"x", 0}};
    for (const auto& f : faelle)
        EXPECT_EQ(tervano::zahlumfang(f.text, 0).endeMitZiffern(), f.ende)
            << testname::zeige(f.text);
}

TEST(NumberExtent, ExponentAfterAMantissaFoundElsewhere) {
    // "1.234,5E-3": the input rule reads the groups and the comma itself.
    const TextView s = u"1.234,5E-3";
    EXPECT_EQ(tervano::exponentNach(s, 7), (Zahlumfang{7, 7, 7, 9, 10}));
    EXPECT_EQ(tervano::exponentNach(s, 6).ende, 6u); // "5" is no letter
}

// For numbers of every shape, with whatever may follow one: the reader gives
// for the extent alone what it gives for the whole text, and a digit put
// right after the extent changes the value, so the extent takes nothing
// that the reader leaves.
TEST(NumberExtent, ReaderGivesTheSameForTheExtentAlone) {
    std::mt19937 zufall(20261214);
    auto eins = [&](std::u16string_view auswahl) {
        return auswahl[std::uniform_int_distribution<std::size_t>(0, auswahl.size() - 1)(zufall)];
    };
    auto ziffern = [&](int hoechstens) {
        Text t;
        for (int n = std::uniform_int_distribution<int>(0, hoechstens)(zufall); n > 0; --n)
            t += eins(u"0123456789");
        return t;
    };
    for (int runde = 0; runde < 20000; ++runde) {
        Text s = ziffern(6);
        if (zufall() % 2) s += u'.';
        s += ziffern(6);
        if (zufall() % 3) {
            s += eins(u"EeDd");
            if (zufall() % 2) s += eins(u"+-");
            s += ziffern(3);
        }
        const std::size_t nummer = s.size();
        for (int n = std::uniform_int_distribution<int>(0, 3)(zufall); n > 0; --n)
            s += eins(u"0123456789.EeDd+-X*(, \t");
        const auto u = tervano::zahlumfang(s, 0, Zwischenraum::Ueberlesen);
        ASSERT_LE(u.ende, s.size());
        const std::optional<double> ganz = tervano::LiesZahl(s);
        if (!u.zahl()) {
            EXPECT_EQ(ganz, 0.0) << testname::zeige(s);
            continue;
        }
        EXPECT_GE(u.ende, nummer) << testname::zeige(s);
        const Text umfang = s.substr(0, u.ende);
        EXPECT_EQ(tervano::LiesZahl(umfang), ganz) << testname::zeige(s);
        if (ganz && *ganz != 0) {
            EXPECT_NE(tervano::LiesZahl(umfang + u'1'), ganz) << testname::zeige(s);
        }
    }
}

TEST(Digits, AreTheTenDecimalDigitsOnly) {
    for (char16_t c = 0; c < 0x3000; ++c)
        EXPECT_EQ(tervano::istZiffer(c), c >= u'0' && c <= u'9') << int(c);
    EXPECT_TRUE(tervano::istZiffer('7'));
    EXPECT_FALSE(tervano::istZiffer('\xD9'));    // a byte of UTF-8, as char
    EXPECT_FALSE(tervano::istZiffer(u'\u0663')); // ARABIC-INDIC DIGIT THREE
    EXPECT_FALSE(tervano::istZiffer(u'\uFF13')); // FULLWIDTH DIGIT THREE
}

// The constants go into a formula as the number texts of their reals.
TEST(Names, ConstantsStandForTheirNumberTexts) {
    ASSERT_EQ(tervano::kZahlnamen.size(), 3u);
    EXPECT_EQ(tervano::kZahlnamen[0].name, u"M");
    EXPECT_EQ(tervano::kZahlnamen[0].zahltext, u"");
    EXPECT_EQ(tervano::kZahlnamen[1].name, u"PI");
    EXPECT_EQ(tervano::kZahlnamen[1].zahltext, tervano::Zahltext(3.14159265358979));
    EXPECT_EQ(tervano::kZahlnamen[2].name, u"RHO");
    EXPECT_EQ(tervano::kZahlnamen[2].zahltext, tervano::Zahltext(63.6619772367582));
}

} // namespace
