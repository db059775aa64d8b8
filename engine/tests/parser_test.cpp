// SPDX-License-Identifier: GPL-3.0-or-later
// Parser on its own: its three arguments and nothing of any window.
#include "tervano/rechner.h"

#include <gtest/gtest.h>

#include <limits>

using tervano::Text;

TEST(Parser, EmptyFormulaYieldsTheResultOnEntry) {
    tervano::Rechner r;
    Text funk, meldung = u"alt";
    double ergebnis = 42.5;
    r.Parser(funk, meldung, ergebnis);
    EXPECT_EQ(meldung, u"ok");
    EXPECT_EQ(ergebnis, 42.5);

    funk = u"  ";
    ergebnis = -3;
    r.Parser(funk, meldung, ergebnis);
    EXPECT_EQ(ergebnis, -3);
}

// An empty formula yields the register as it came, written as number text;
// a register beyond the range of a real is an overflow, never " 0" with "ok".
TEST(Parser, EmptyFormulaWithARegisterBeyondTheRangeIsAnOverflow) {
    tervano::Rechner r;
    for (const Text& formel : {Text(), Text(u"  ")}) {
        for (const double x :
             {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
              std::numeric_limits<double>::quiet_NaN()}) {
            Text funk = formel, meldung;
            double ergebnis = x;
            r.Parser(funk, meldung, ergebnis);
            EXPECT_EQ(meldung, u"Überlauf") << x;
        }
    }
}

TEST(Parser, LeavesTheReducedFormulaBeforeTheLastEvaluation) {
    tervano::Rechner r;
    Text funk = u"2+sin(100)*(1+2)";
    Text meldung;
    double ergebnis = 0;
    r.Parser(funk, meldung, ergebnis);
    EXPECT_EQ(meldung, u"ok");
    EXPECT_EQ(ergebnis, 5);
    EXPECT_EQ(funk, u"2# 1* 3"); // signs coded, brackets spliced, blanks of number texts kept
}

TEST(Parser, NormalisesBeforeCheckingForEmptyBrackets) {
    tervano::Rechner r;
    Text meldung;
    double ergebnis = 0;
    Text funk = u"1+-+-(  )";
    r.Parser(funk, meldung, ergebnis);
    EXPECT_EQ(meldung, u"Unzulässige Klammersetzung");
    EXPECT_EQ(funk, u"1+()"); // a run of signs folds to one
}

TEST(Parser, StopsAtTheFirstFault) {
    tervano::Rechner r;
    Text meldung;
    double ergebnis = 0;
    Text funk = u"(1/0)+SQR(-1)";
    r.Parser(funk, meldung, ergebnis);
    EXPECT_EQ(meldung, u"Division durch 0");
    funk = u"SQR(-1)+(1/0)";
    r.Parser(funk, meldung, ergebnis);
    EXPECT_EQ(meldung, u"SQR/LOG/LGN aus negativer Zahl");
}
