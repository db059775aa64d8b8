// SPDX-License-Identifier: GPL-3.0-or-later
#include "tervano/text.h"
#include "testname.h"

#include <gtest/gtest.h>

#include <ostream>

using tervano::Text;

// A text, the text searched for, its replacement, and the text expected after Ersetze.
struct ErsetzeFall {
    Text text, suche, ersatz, erwartet;
};

// Shows a failing case by its texts instead of its bytes.
void PrintTo(const ErsetzeFall& f, std::ostream* os) {
    *os << testname::zeige(f.text) << ", " << testname::zeige(f.suche) << " -> "
        << testname::zeige(f.ersatz);
}

class Replace : public testing::TestWithParam<ErsetzeFall> {};

// Ersetze goes left to right and goes on after each inserted replacement. So "+++" with "++" by
// "+" gives "++", not "+". In "M+1" the "M" inside "2*M" is not replaced again.
TEST_P(Replace, ReplacesLeftToRightWithoutRescanning) {
    const auto& f = GetParam();
    Text t = f.text;
    tervano::Ersetze(t, f.suche, f.ersatz);
    EXPECT_EQ(t, f.erwartet);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Replace,
    testing::Values(
        ErsetzeFall{u"M*2+M", u"M", u" 5", u" 5*2+ 5"},
        ErsetzeFall{u"M+1", u"M", u"2*M", u"2*M+1"}, // inserted "M" stays
        ErsetzeFall{u"+++", u"++", u"+", u"++"}, ErsetzeFall{u"---", u"--", u"+", u"+-"},
        ErsetzeFall{u"----", u"--", u"+", u"++"}, ErsetzeFall{u" 1 + 2 ", u" ", u"", u"1+2"},
        ErsetzeFall{u"2*PI", u"PI", u" 3.14159265358979", u"2* 3.14159265358979"},
        ErsetzeFall{u"2*3", u"M", u"7", u"2*3"}, ErsetzeFall{u"", u"M", u"7", u""},
        ErsetzeFall{u"M*M", u"M", u"", u"*"}, ErsetzeFall{u"PPII", u"PI", u"x", u"PxI"}),
    testname::nach([](const ErsetzeFall& f) {
        // For example "M_plus_1_replace_M_by_2_times_M"; the empty search or replacement is spelt
        // "empty".
        return testname::lesbar(f.text) + "_replace_" + testname::lesbar(f.suche) + "_by_" +
               testname::lesbar(f.ersatz);
    }));

// upper maps letter for letter and never changes the length: ß stays, since its capital is two
// letters, ÿ becomes U+0178, and Greek letters are raised too. Digits and signs pass unchanged.
TEST(Upper, KeepsLengthAndMapsAccentedLetters) {
    EXPECT_EQ(tervano::upper(u"sin(m)+\u00FB"), u"SIN(M)+\u00DB");
    EXPECT_EQ(tervano::upper(u"äöüéß"), u"ÄÖÜÉß"); // ß has no one-letter capital
    EXPECT_EQ(tervano::upper(u"ÿ"), u"\u0178");
    EXPECT_EQ(tervano::upper(u"ab1#~ ÄZ"), u"AB1#~ ÄZ");
    EXPECT_EQ(tervano::upper(u"αω"), u"ΑΩ");
}

// Only the blank counts: tabs at either end survive, and a text of blanks becomes empty.
TEST(Trimmed, RemovesOnlyOuterBlanks) {
    EXPECT_EQ(tervano::trimmed(u" 12 "), u"12");
    EXPECT_EQ(tervano::trimmed(u"   "), u"");
    EXPECT_EQ(tervano::trimmed(u"\t1 2\t"), u"\t1 2\t");
    EXPECT_EQ(tervano::trimmed(u""), u"");
}

// Bytes that are not UTF-8 (a stray byte, a cut-short sequence, an overlong form) each become
// U+FFFD. A lone surrogate is written as the UTF-8 of U+FFFD.
TEST(Utf8, RoundTripsAndReplacesMalformedBytes) {
    const Text t = u"Überlauf ß π 𝄞";
    EXPECT_EQ(tervano::fromUtf8(tervano::toUtf8(t)), t);
    EXPECT_EQ(tervano::fromUtf8("\xC3\xBC"), u"ü");
    EXPECT_EQ(tervano::fromUtf8("a\xFF"
                                "b"),
              u"a\uFFFDb");
    EXPECT_EQ(tervano::fromUtf8("\xE2\x82"), u"\uFFFD"); // cut short
    EXPECT_EQ(tervano::fromUtf8("\xC0\xAF"), u"\uFFFD"); // overlong
    EXPECT_EQ(tervano::toUtf8(Text(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

// utf16Laenge gives the number of UTF-16 units the text becomes, or nothing for a malformed text,
// instead of replacing bytes.
TEST(Utf8, LengthIsCountedAndMalformedTextRefused) {
    using tervano::utf16Laenge;
    EXPECT_EQ(utf16Laenge(""), 0u);
    EXPECT_EQ(utf16Laenge("1+1"), 3u);
    EXPECT_EQ(utf16Laenge("\xC3\xBC(16)"), 5u);     // ü
    EXPECT_EQ(utf16Laenge("\xF0\x9D\x84\x9E"), 2u); // 𝄞: a surrogate pair
    EXPECT_EQ(utf16Laenge("\xEF\xBF\xBD"), 1u);     // U+FFFD itself is valid
    for (const char* kaputt : {"\xFF\xFE"
                               "1+1",
                               "1+\x80", "\xE2\x82", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                               "\xF8\x88\x80\x80\x80"})
        EXPECT_FALSE(utf16Laenge(kaputt).has_value()) << testing::PrintToString(kaputt);

    // Every text of up to four bytes from the bytes where UTF-8 changes its
    // rules: valid exactly when it survives the way there and back unchanged.
    const unsigned char grenzen[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0,
                                     0xBF, 0xC0, 0xC1, 0xC2, 0xDF, 0xE0, 0xED, 0xEE,
                                     0xEF, 0xF0, 0xF4, 0xF5, 0xF8, 0xFF};
    std::string s;
    // The lambda gets itself as a parameter, since it cannot call itself by name. It walks every
    // text of up to four of the 22 bytes: 1 + 22 + 484 + 10648 + 234256 = 245411 texts.
    auto pruefe = [&](auto& selbst, std::size_t tiefe) -> void {
        const auto laenge = utf16Laenge(s);
        const Text t = tervano::fromUtf8(s);
        // An ASSERT here ends only the current call of the lambda; the calls above it go on with
        // the next byte.
        ASSERT_EQ(laenge.has_value(), tervano::toUtf8(t) == s) << testing::PrintToString(s);
        if (laenge) {
            ASSERT_EQ(*laenge, t.size()) << testing::PrintToString(s);
        }
        if (tiefe == 4) return;
        for (unsigned char b : grenzen) {
            s.push_back(static_cast<char>(b));
            selbst(selbst, tiefe + 1);
            s.pop_back();
        }
    };
    pruefe(pruefe, 0);
}
