// SPDX-License-Identifier: GPL-3.0-or-later
#include "tervano/zahltext.h"
#include "testname.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

using tervano::Text;

// A real and the number text Zahltext must give for it.
struct SchreibFall {
    double x;
    Text text;
};

void PrintTo(const SchreibFall& f, std::ostream* os) {
    *os << testing::PrintToString(f.x) << " -> " << testname::zeige(f.text);
}

class WriteNumber : public testing::TestWithParam<SchreibFall> {};

// A blank stands before a number that is not negative and a minus before a negative one, and no
// zero stands before the point. Between .0001 and 999999999999999 the number is written out;
// outside that range it takes the E form with a signed exponent of at least two digits.
TEST_P(WriteNumber, WritesFifteenDigitsWithBlankOrMinus) {
    EXPECT_EQ(tervano::Zahltext(GetParam().x), GetParam().text);
}

// 100! as repeated products in a double, the same value FAK of 100 is expected to show as "
// 9.33262154439441E+157".
double fakultaet100() {
    double p = 1;
    for (int i = 1; i <= 100; ++i)
        p *= i;
    return p;
}

// -0.0 writes as " 0". 999999999999999.9 has 16 digits, rounds up to 1E+15 at 15, and only then is
// the form picked, so it comes out like 1e15 itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteNumber,
    testing::Values(
        SchreibFall{6, u" 6"}, SchreibFall{-19, u"-19"}, SchreibFall{0.5, u" .5"},
        SchreibFall{-0.25, u"-.25"}, SchreibFall{1.0 / 3, u" .333333333333333"},
        SchreibFall{std::sqrt(2.0), u" 1.4142135623731"},
        SchreibFall{3.14159265358979, u" 3.14159265358979"},
        SchreibFall{63.6619772367582, u" 63.6619772367582"}, SchreibFall{1e100, u" 1E+100"},
        SchreibFall{-2.5e-50, u"-2.5E-50"}, SchreibFall{fakultaet100(), u" 9.33262154439441E+157"},
        SchreibFall{0, u" 0"}, SchreibFall{-0.0, u" 0"}, SchreibFall{1e-4, u" .0001"},
        SchreibFall{1e-5, u" 1E-05"}, SchreibFall{999999999999999, u" 999999999999999"},
        SchreibFall{1e15, u" 1E+15"}, SchreibFall{6402373705728000, u" 6.402373705728E+15"},
        // rounds to 15 digits first, then picks the form
        SchreibFall{999999999999999.9, u" 1E+15"}, SchreibFall{0.000099999999999999999, u" .0001"},
        SchreibFall{1234.5, u" 1234.5"}, SchreibFall{100, u" 100"}, SchreibFall{0.012, u" .012"},
        SchreibFall{std::numeric_limits<double>::denorm_min(), u" 4.94065645841247E-324"}),
    testname::nach([](const SchreibFall& f) { return "x_" + testname::lesbar(f.x); }));

// A text and the value LiesZahl must read from it.
struct LeseFall {
    Text text;
    double wert;
};

void PrintTo(const LeseFall& f, std::ostream* os) {
    *os << testname::zeige(f.text) << " -> " << testing::PrintToString(f.wert);
}

class ReadNumber : public testing::TestWithParam<LeseFall> {};

// Blanks, tabs and line feeds between the digits are skipped, and a text with no number reads as
// 0, not as nothing. "&H" reads hex and "&O" octal. "&O8" reads 0, since 8 is no octal digit.
TEST_P(ReadNumber, ReadsTheLongestNumberAtTheStart) {
    const auto w = tervano::LiesZahl(GetParam().text);
    ASSERT_TRUE(w.has_value());
    EXPECT_EQ(*w, GetParam().wert);
}

// A run of signs folds pairwise: "--4" gives 4, "+-4" gives -4. "1E-400" underflows to 0, and so
// does "0E999999" without any overflow.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadNumber,
    testing::Values(LeseFall{u"- 3.14159265358979", -3.14159265358979}, LeseFall{u"2 3", 23},
                    LeseFall{u"2 45 7", 2457}, LeseFall{u" .5", 0.5}, LeseFall{u"1D-3", 1e-3},
                    LeseFall{u"1d-3", 1e-3}, LeseFall{u"1e+15", 1e15}, LeseFall{u"1E", 1},
                    LeseFall{u"1E+", 1}, LeseFall{u"12ABC", 12}, LeseFall{u"3,5", 3},
                    LeseFall{u"5.", 5}, LeseFall{u".5", 0.5}, LeseFall{u".", 0},
                    LeseFall{u"1.2.3", 1.2}, LeseFall{u"ABC 2", 0}, LeseFall{u"X", 0},
                    LeseFall{u"M", 0}, LeseFall{u"\u00DB", 0}, LeseFall{u"", 0}, LeseFall{u"-", 0},
                    LeseFall{u"\t1\n2", 12}, LeseFall{u"&H1F", 31}, LeseFall{u"&h1f", 31},
                    LeseFall{u"& H 1F", 31}, LeseFall{u"&O17", 15}, LeseFall{u"&O8", 0},
                    LeseFall{u"&H", 0}, LeseFall{u"&HFFFF", 65535},
                    LeseFall{u"&HFFFFFFFF", 4294967295.0}, LeseFall{u"&H0000000000FF", 255},
                    // a run of signs folds like sign pairs
                    LeseFall{u"--4", 4}, LeseFall{u"+-4", -4}, LeseFall{u"- -+-4", -4},
                    LeseFall{u"1E-400", 0}, LeseFall{u"0E999999", 0}, LeseFall{u"0.1", 0.1},
                    LeseFall{u"1.7976931348623157E308", 1.7976931348623157e308}),
    testname::nach([](const LeseFall& f) { return testname::lesbar(f.text); }));

// Beyond the range, LiesZahl gives no value at all. "&O40000000000" is 4 times 8 to the 10th,
// which is 2 to the 32nd. Like "&H100000000", it is one past the 32-bit range that "&HFFFFFFFF"
// still reads.
TEST(ReadNumber, BeyondTheRangeOfARealIsAnOverflow) {
    for (const Text& t : std::initializer_list<Text>{
             u"1D999", u"-1E309", u"1E99999999999999999999", u"&H100000000", u"&O40000000000",
             // just above the largest real, written out in full
             Text(u"17976931348623159") + Text(292, u'0')})
        EXPECT_FALSE(tervano::LiesZahl(t).has_value()) << std::string(t.begin(), t.end());
}

// Read back, a number text gives the same text again. The value lies within 1e-14 of the original,
// relative to its size.
TEST(ReadNumber, IsInverseOfNumberTextUpToFifteenDigits) {
    for (double x : {1.0 / 3, -2.5e-50, 1e100, 6402373705728000.0, 0.0001, 123.456}) {
        const auto w = tervano::LiesZahl(tervano::Zahltext(x));
        ASSERT_TRUE(w.has_value());
        EXPECT_EQ(tervano::Zahltext(*w), tervano::Zahltext(x));
        EXPECT_NEAR(*w, x, std::fabs(x) * 1e-14);
    }
}

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, -32768.5 gives -32768. A result
// outside the 16- or 32-bit range gives no value, so 32767.5 fails because it rounds up to 32768.
TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(tervano::rundeInt16(2.5), 2);
    EXPECT_EQ(tervano::rundeInt16(3.5), 4);
    EXPECT_EQ(tervano::rundeInt16(-2.5), -2);
    EXPECT_EQ(tervano::rundeInt16(99.5), 100);
    EXPECT_EQ(tervano::rundeInt16(2.4), 2);
    EXPECT_EQ(tervano::rundeInt16(-2.6), -3);
    EXPECT_EQ(tervano::rundeInt16(-32768.5), -32768);
    EXPECT_FALSE(tervano::rundeInt16(32767.5).has_value());
    EXPECT_FALSE(tervano::rundeInt16(-32769).has_value());
    EXPECT_EQ(tervano::rundeInt32(2147483647.4), 2147483647);
    EXPECT_FALSE(tervano::rundeInt32(2147483647.5).has_value());
    EXPECT_EQ(tervano::rundeInt32(-2147483648.5), -2147483647 - 1);
    EXPECT_FALSE(tervano::rundeInt32(1e300).has_value());
}

#ifndef NDEBUG
// No caller hands over a non-finite number (the evaluator gives "Überlauf"
// first, see the parser's tests): one that did would be a mistake, and a
// debug build stops there. A release build has no value to show for it.
TEST(NumberText, NonFiniteNumbersStopADebugBuild) {
    for (const double x :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN()}) {
        tervano::Text out = u"x";
        // The debug build's stop message must contain "isfinite".
        EXPECT_DEATH(tervano::appendZahltext(out, x), "isfinite");
    }
}
#endif

// Under a German locale printf and strtod use "," as the decimal point; the
// number text must not notice.
TEST(NumberText, IgnoresTheProcessLocale) {
    // The name is copied at once, since a later setlocale call may overwrite the text it returned.
    const char* alt = std::setlocale(LC_ALL, nullptr);
    const std::string vorher = alt ? alt : "C";
    bool gesetzt = false;
    // The first of these names the system knows is used.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
        if (std::setlocale(LC_ALL, name)) {
            gesetzt = true;
            break;
        }
#ifdef _WIN32
    // Windows names its locales otherwise; the build tree makes none for it.
    if (!gesetzt) GTEST_SKIP() << "no German locale under these names";
#else
    // setup.german_locale builds it into LOCPATH.
    ASSERT_TRUE(gesetzt) << "no German locale in LOCPATH";
#endif
    // Both the writing and the reading run under the German locale. It is put back before any
    // check, so a failing ASSERT cannot leave the locale set for the tests that follow.
    const Text geschrieben = tervano::Zahltext(2.5);
    const auto gelesen = tervano::LiesZahl(u"2.5");
    std::setlocale(LC_ALL, vorher.c_str());
    EXPECT_EQ(geschrieben, u" 2.5");
    ASSERT_TRUE(gelesen.has_value());
    EXPECT_EQ(*gelesen, 2.5);
}
