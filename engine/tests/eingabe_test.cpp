// SPDX-License-Identifier: GPL-3.0-or-later
#include "tervano/eingabe.h"
#include "testname.h"

#include <gtest/gtest.h>

#include <ostream>

using tervano::Text;

struct EingabeFall {
    Text text, erwartet;
};

void PrintTo(const EingabeFall& f, std::ostream* os) {
    *os << testname::zeige(f.text) << " -> " << testname::zeige(f.erwartet);
}

const auto kName = testname::nach([](const EingabeFall& f) { return testname::lesbar(f.text); });

class Typed : public testing::TestWithParam<EingabeFall> {};

TEST_P(Typed, BecomesTheFormulaLanguage) {
    EXPECT_EQ(tervano::getippt(GetParam().text), GetParam().erwartet);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Typed,
    testing::Values(EingabeFall{u"2,5", u"2.5"}, EingabeFall{u"10\u00B2", u"10^2"},
                    EingabeFall{u"(1+1)\u00B2", u"(1+1)^2"}, EingabeFall{u"2\u207D3)", u"2^(3)"},
                    EingabeFall{u"\u00B2\u00B3", u"^2^3"},
                    EingabeFall{u"x\u2070\u00B9\u2074\u2075\u2076\u2077\u2078\u2079",
                                u"x^0^1^4^5^6^7^8^9"},
                    EingabeFall{u"\u207A\u207B\u207C\u207E", u"^+^-^=^)"},
                    EingabeFall{u"2\u00D73\u22121", u"2*3-1"}, EingabeFall{u"2\u00B73", u"2*3"},
                    EingabeFall{u"6\u00F73", u"6/3"}, EingabeFall{u"6:3", u"6/3"},
                    EingabeFall{u"5\u20132", u"5-2"},
                    // Only a paste has groups and wide blanks.
                    EingabeFall{u"1.234", u"1.234"}, EingabeFall{u"1\u00A0234", u"1\u00A0234"},
                    EingabeFall{u"SIN(M)+\u00FB", u"SIN(M)+\u00FB"}, EingabeFall{u"", u""}),
    kName);

class Pasted : public testing::TestWithParam<EingabeFall> {};

TEST_P(Pasted, BecomesTheFormulaLanguage) {
    EXPECT_EQ(tervano::eingefuegt(GetParam().text), GetParam().erwartet);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Pasted,
    testing::Values(
        EingabeFall{u"12,5*2+1", u"12.5*2+1"}, EingabeFall{u"2 \u00D7 3 \u2212 1", u"2 * 3 - 1"},
        EingabeFall{u"10\u00B2", u"10^2"}, EingabeFall{u"1.234,56+0,44", u"1234.56+0.44"},
        EingabeFall{u"1.234.567,89", u"1234567.89"}, EingabeFall{u"-1.234,5", u"-1234.5"},
        EingabeFall{u"2*1.000,", u"2*1000."},
        // Without a comma, or not in groups of three, the dots stay.
        EingabeFall{u"1.234", u"1.234"}, EingabeFall{u"1.234+5,5", u"1.234+5.5"},
        EingabeFall{u"1234.567,8", u"1234.567.8"}, EingabeFall{u"12.3456,7", u"12.3456.7"},
        EingabeFall{u"12.345.6,7", u"12.345.6.7"}, EingabeFall{u".234,5", u".234.5"},
        EingabeFall{u"1\u00A0234,5", u"1 234.5"}, EingabeFall{u"1\u202F234", u"1 234"},
        EingabeFall{u"1\u2009234", u"1 234"}, EingabeFall{u"2*(3\r\n+4)\n", u"2*(3  +4) "},
        EingabeFall{u"1\t2", u"1 2"}, EingabeFall{u"a\u2028b\u2029c\u0085d\ve\ff", u"a b c d e f"},
        // Several superscripts in a row are one exponent.
        EingabeFall{u"10\u207B\u00B3", u"10^(-3)"}, EingabeFall{u"10\u00B2\u00B3", u"10^(23)"},
        EingabeFall{u"2\u207D\u00B3\u207E", u"2^((3))"},
        EingabeFall{u"x\u00B2+y\u00B3", u"x^2+y^3"},
        // English groups before a decimal point; two groups or more alone.
        EingabeFall{u"1,234.5", u"1234.5"}, EingabeFall{u"1,234,567.89", u"1234567.89"},
        EingabeFall{u"1.234.567", u"1234567"}, EingabeFall{u"1,234,567", u"1234567"},
        EingabeFall{u"-5.432.100+1", u"-5432100+1"}, EingabeFall{u"1,234", u"1.234"},
        EingabeFall{u"1.234.5", u"1.234.5"}, EingabeFall{u"1.234.567.", u"1.234.567."},
        EingabeFall{u"1.2345,6", u"1.2345.6"}, EingabeFall{u"1,234.567,8", u"1234.567.8"}),
    kName);

TEST(PasteRule, KeepsThePlaceOfTheCaret) {
    struct Fall {
        Text text;
        std::size_t vorher, nachher;
    };
    for (const Fall& f :
         {Fall{u"10\u00B2", 3, 4}, Fall{u"10\u00B2", 2, 2}, Fall{u"1.234,5", 7, 6},
          Fall{u"1.234,5", 1, 1}, Fall{u"1.234,5", 2, 1}, Fall{u"\u00B2\u00B3", 1, 3},
          Fall{u"10\u207B\u00B3", 3, 5}, Fall{u"10\u207B\u00B3", 2, 2},
          Fall{u"10\u207B\u00B3", 4, 7}, Fall{u"", 0, 0}}) {
        std::size_t stelle = f.vorher;
        tervano::eingefuegt(f.text, stelle);
        EXPECT_EQ(stelle, f.nachher) << testname::zeige(f.text) << " at " << f.vorher;
    }
}

TEST(PasteRule, IsIdempotent) {
    // The box applies the rule to its whole text after every change.
    for (const Text t : {u"1.234.567,89*2\u00B2", u"2 \u00D7 3 \u2212 1\n", u"1\u00A0234,5"}) {
        const Text einmal = tervano::eingefuegt(t);
        EXPECT_EQ(tervano::eingefuegt(einmal), einmal) << testname::zeige(t);
    }
}

TEST(PasteRule, GivesTheSameForPiecesCutWhereItAllows) {
    // Texts full of what reaches across characters: groups, superscript runs.
    const std::string teile[] = {"1.234,5",     "1,234.5*",  "10\u207B\u00B3",
                                 "12345678901", "1.234.567", " \u00B2",
                                 "a,b:",        "\u00A0",    "9.999"};
    std::string text;
    for (std::size_t runde = 0; runde < 40; ++runde)
        text += teile[(runde * 7) % std::size(teile)];
    const Text ganz = tervano::eingefuegt(tervano::fromUtf8(text));
    const std::string_view t(text);
    for (std::size_t ab = 0; ab <= text.size(); ++ab) {
        const std::size_t p = tervano::schnitt(t, ab);
        ASSERT_GE(p, ab);
        ASSERT_LE(p, text.size());
        EXPECT_EQ(tervano::eingefuegt(tervano::fromUtf8(t.substr(0, p))) +
                      tervano::eingefuegt(tervano::fromUtf8(t.substr(p))),
                  ganz)
            << "cut at " << p;
    }
}
