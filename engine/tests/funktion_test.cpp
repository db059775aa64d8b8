// SPDX-License-Identifier: GPL-3.0-or-later
// The function codes, called the way Parser calls them.
#include "tervano/rechner.h"
#include "tervano/zahltext.h"
#include "testname.h"

#include <gtest/gtest.h>

#include <cmath>

using tervano::Text;

namespace {

// The four values Rechner::Funktion takes by reference, in the order it takes them; wert goes in
// as the argument and comes back as the result.
struct Antwort {
    double wert;
    Text meldung;
    std::int16_t fehler;
    bool bekannt;
};

Antwort rufe(const Text& name, double x) {
    // A fresh Rechner for every call, so no case can see what an earlier one left behind.
    tervano::Rechner r;
    // Starts from marker values (message "ok", fault 7, known true) so each test can tell which of
    // them Funktion wrote. The value cases expect fault 0. The fault cases expect 1. The unknown
    // codes expect 0 with "ok" and the argument untouched.
    Antwort a{x, u"ok", 7, true};
    r.Funktion(name, a.wert, a.meldung, a.fehler, a.bekannt);
    return a;
}

struct Wertfall {
    Text name;
    double x;
    Text zahltext; // number text of the value
};

// Shows a failing case as code, argument and expected text instead of as bytes.
void PrintTo(const Wertfall& f, std::ostream* os) {
    *os << testname::zeige(f.name) << " of " << testing::PrintToString(f.x) << " -> "
        << testname::zeige(f.zahltext);
}

class FunctionValue : public testing::TestWithParam<Wertfall> {};

// The result is compared through Zahltext, the 15-digit number text, so the expected values are
// written as the calculator shows them. Angles are in gon: SIN of 100 is 1 and ATN of 1 is 50.
TEST_P(FunctionValue, ComputesInGon) {
    const auto& f = GetParam();
    const auto a = rufe(f.name, f.x);
    EXPECT_EQ(a.fehler, 0);
    EXPECT_TRUE(a.bekannt);
    EXPECT_EQ(a.meldung, u"ok");
    EXPECT_EQ(tervano::toUtf8(tervano::Zahltext(a.wert)), tervano::toUtf8(f.zahltext));
}

// INT takes the floor (-2.5 gives -3), and FRC is what lies above it (-2.25 gives .75). FAK first
// rounds halves to the even neighbour: 2.5 to 2 gives 2, 3.5 to 4 gives 24, and 99.5 to 100 gives
// 100!. A negative argument gives 1, as does -32768.5, which rounds to -32768.
INSTANTIATE_TEST_SUITE_P(
    Cases, FunctionValue,
    testing::Values(
        Wertfall{u"INT", -2.5, u"-3"}, Wertfall{u"INT", 2.5, u" 2"},
        Wertfall{u"FRC", -2.25, u" .75"}, Wertfall{u"FRC", 2.75, u" .75"},
        Wertfall{u"ABS", -3, u" 3"}, Wertfall{u"SGN", -7, u"-1"}, Wertfall{u"SGN", 0, u" 0"},
        Wertfall{u"SGN", 0.001, u" 1"}, Wertfall{u"SQR", 0, u" 0"},
        Wertfall{u"SQR", 2, u" 1.4142135623731"}, Wertfall{u"LOG", 1000, u" 3"},
        Wertfall{u"LOG", 100, u" 2"}, Wertfall{u"LGN", 1, u" 0"},
        Wertfall{u"EXP", 1, u" 2.71828182845905"}, Wertfall{u"EXP", 709, u" 8.21840746155497E+307"},
        Wertfall{u"SIN", 100, u" 1"}, Wertfall{u"SIN", 0, u" 0"}, Wertfall{u"COS", 0, u" 1"},
        Wertfall{u"COS", 200, u"-1"}, Wertfall{u"ATN", 1, u" 50"}, Wertfall{u"ASN", 1, u" 100"},
        Wertfall{u"ASN", -1, u"-100"}, Wertfall{u"ASN", 0.5, u" 33.3333333333334"},
        Wertfall{u"ACS", 1, u" 0"}, Wertfall{u"ACS", 0, u" 100"}, Wertfall{u"ACS", -1, u" 200"},
        Wertfall{u"ACS", 0.5, u" 66.6666666666667"}, Wertfall{u"FAK", 5, u" 120"},
        Wertfall{u"FAK", 0, u" 1"}, Wertfall{u"FAK", -3, u" 1"}, Wertfall{u"FAK", 2.5, u" 2"},
        Wertfall{u"FAK", 3.5, u" 24"}, Wertfall{u"FAK", 99.5, u" 9.33262154439441E+157"},
        Wertfall{u"FAK", 100, u" 9.33262154439441E+157"}, Wertfall{u"FAK", -32768.5, u" 1"}),
    testname::nach([](const Wertfall& f) {
        // A name such as "INT_of_minus_2_point_5"; the two INT cases differ by their argument, and
        // Eindeutig adds "_2" to any name that is given twice.
        return testname::lesbar(f.name) + "_of_" + testname::lesbar(f.x);
    }));

// In gon, 100 is a quarter circle. The tests require COS of 100 to come out as a tiny non-zero
// value below 1e-14 rather than 0. TAN of 100, near its reciprocal, must lie between 6e14 and
// 6.3e14 with no fault.
TEST(Function, CosAndTanOfAQuarterCircleAreNotRoundedToExactValues) {
    const auto c = rufe(u"COS", 100);
    EXPECT_NE(c.wert, 0);
    EXPECT_LT(std::fabs(c.wert), 1e-14);
    const auto t = rufe(u"TAN", 100);
    EXPECT_EQ(t.fehler, 0);
    EXPECT_GT(t.wert, 6e14);
    EXPECT_LT(t.wert, 6.3e14);
}

struct Fehlerfall {
    Text name;
    double x;
    Text meldung;
};

void PrintTo(const Fehlerfall& f, std::ostream* os) {
    *os << testname::zeige(f.name) << " of " << testing::PrintToString(f.x) << " -> "
        << testname::zeige(f.meldung);
}

class FunctionFault : public testing::TestWithParam<Fehlerfall> {};

// A failed check sets fault 1 and names the check in the message. It leaves the argument in wert
// and still counts the code as known.
TEST_P(FunctionFault, ReportsAndLeavesTheArgument) {
    const auto& f = GetParam();
    const auto a = rufe(f.name, f.x);
    EXPECT_EQ(a.fehler, 1);
    EXPECT_EQ(tervano::toUtf8(a.meldung), tervano::toUtf8(f.meldung));
    EXPECT_EQ(a.wert, f.x);
    EXPECT_TRUE(a.bekannt) << "a known code stays known when its check fails";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FunctionFault,
    testing::Values(Fehlerfall{u"SQR", -4, u"SQR/LOG/LGN aus negativer Zahl"},
                    Fehlerfall{u"LGN", -1, u"SQR/LOG/LGN aus negativer Zahl"},
                    Fehlerfall{u"LOG", -0.5, u"SQR/LOG/LGN aus negativer Zahl"},
                    Fehlerfall{u"LGN", 0, u"Syntax Error"}, Fehlerfall{u"LOG", 0, u"Syntax Error"},
                    Fehlerfall{u"EXP", 710, u"Syntax Error"},
                    Fehlerfall{u"ASN", 1.0001, u"ASN/ACS aus Zahl > 1 "},
                    Fehlerfall{u"ACS", -1.5, u"ASN/ACS aus Zahl > 1 "},
                    Fehlerfall{u"FAK", 100.4, u"Fakultätparameter zu groß"},
                    Fehlerfall{u"FAK", 1e300, u"Fakultätparameter zu groß"},
                    Fehlerfall{u"FAK", -40000, u"Syntax Error"}),
    testname::nach([](const Fehlerfall& f) {
        return testname::lesbar(f.name) + "_of_" + testname::lesbar(f.x);
    }));

// Codes match only as exact three-letter capitals. Lower case, two or four letters, a leading
// blank and the empty text are all unknown: known goes false and the fault is 0, although rufe
// starts it at 7. Value and message stay as they came.
TEST(Function, UnknownCodesLeaveEverythingAlone) {
    for (const Text name : {u"ABC", u"12*", u"sin", u"", u"SI", u"SINX", u" SI"}) {
        const auto a = rufe(name, -2.5);
        EXPECT_FALSE(a.bekannt) << tervano::toUtf8(name);
        EXPECT_EQ(a.fehler, 0);
        EXPECT_EQ(a.wert, -2.5);
        EXPECT_EQ(a.meldung, u"ok");
    }
}
} // namespace
