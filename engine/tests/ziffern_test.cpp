// SPDX-License-Identifier: GPL-3.0-or-later
// Formulas whose last digits a platform's maths library would decide: angles
// at the zeros of SIN, COS and TAN and far out, powers at the edge of the
// range, negative bases. The expected texts were worked out apart from the
// engine: each function's exact value (400-bit arithmetic) at the very double
// the engine hands it (the angle divided by RHO in double, ASN's quotient in
// double), rounded to the nearest double, then to 15 digits. The same table
// runs in the Linux and the Windows build.
#include "tervano/rechner.h"
#include "testname.h"

#include <gtest/gtest.h>

using tervano::Text;

namespace {

struct Fall {
    Text formel;
    Text ergebnis;
};

void PrintTo(const Fall& f, std::ostream* os) {
    *os << testname::zeige(f.formel) << " -> " << testname::zeige(f.ergebnis);
}

class SameDigitsEverywhere : public testing::TestWithParam<Fall> {};

TEST_P(SameDigitsEverywhere, GivesTheExactValuesDigits) {
    const auto& f = GetParam();
    tervano::Rechner r;
    const auto b = r.berechne(f.formel, u"");
    EXPECT_EQ(tervano::toUtf8(b.formelbox), tervano::toUtf8(f.ergebnis));
    EXPECT_EQ(tervano::toUtf8(b.meldung), "ok");
}

// Multiples of 100 and 200 gon up to 1E15, arguments near 1E18, powers.
INSTANTIATE_TEST_SUITE_P(
    Cases, SameDigitsEverywhere,
    testing::Values(
        Fall{u"SIN(100)", u" 1"}, Fall{u"COS(100)", u" 1.61554457443259E-15"},
        Fall{u"TAN(100)", u" 618986325617924"}, Fall{u"SIN(200)", u" 3.23108914886517E-15"},
        Fall{u"COS(200)", u"-1"}, Fall{u"TAN(200)", u"-3.23108914886517E-15"},
        Fall{u"SIN(300)", u"-1"}, Fall{u"COS(300)", u"-4.62458911837273E-15"},
        Fall{u"TAN(300)", u" 216235426413812"}, Fall{u"SIN(400)", u"-6.46217829773035E-15"},
        Fall{u"COS(400)", u" 1"}, Fall{u"TAN(400)", u"-6.46217829773035E-15"},
        Fall{u"SIN(800)", u"-1.29243565954607E-14"}, Fall{u"COS(800)", u" 1"},
        Fall{u"TAN(800)", u"-1.29243565954607E-14"}, Fall{u"SIN(1000)", u" 1.48231781147757E-14"},
        Fall{u"COS(1000)", u"-1"}, Fall{u"TAN(1000)", u"-1.48231781147757E-14"},
        Fall{u"SIN(20000)", u"-3.3909612644112E-13"}, Fall{u"COS(20000)", u" 1"},
        Fall{u"TAN(20000)", u"-3.3909612644112E-13"},
        Fall{u"SIN(100000)", u"-1.52495037562317E-12"}, Fall{u"COS(100000)", u" 1"},
        Fall{u"TAN(100000)", u"-1.52495037562317E-12"},
        Fall{u"SIN(30000000)", u"-4.87498437845459E-10"}, Fall{u"COS(30000000)", u" 1"},
        Fall{u"TAN(30000000)", u"-4.87498437845459E-10"},
        Fall{u"SIN(10000000000)", u"-1.68553076016819E-07"},
        Fall{u"COS(10000000000)", u" .999999999999986"},
        Fall{u"TAN(10000000000)", u"-1.68553076016822E-07"},
        Fall{u"SIN(4000000000000)", u"-6.55138817270506E-05"},
        Fall{u"COS(4000000000000)", u" .999999997853966"},
        Fall{u"TAN(4000000000000)", u"-6.55138818676456E-05"},
        Fall{u"SIN(100000000000000)", u"-.0015996993894089"},
        Fall{u"COS(100000000000000)", u" .999998720480113"},
        Fall{u"TAN(100000000000000)", u"-.0015997014362587"},
        Fall{u"SIN(200000000000000)", u"-.00319939468512343"},
        Fall{u"COS(200000000000000)", u" .999994881923727"},
        Fall{u"TAN(200000000000000)", u"-.00319941105995326"},
        Fall{u"SIN(1000000000000000)", u"-.015019873420854"},
        Fall{u"COS(1000000000000000)", u" .999887195338765"},
        Fall{u"TAN(1000000000000000)", u"-.0150215679237348"},
        Fall{u"SIN(999999999999900)", u"-.999864047376997"},
        Fall{u"COS(999999999999900)", u"-.0164889891409402"},
        Fall{u"TAN(999999999999900)", u" 60.638286485037"},
        Fall{u"SIN(1E18)", u" .465633177123041"}, Fall{u"COS(1E18)", u"-.884977821395713"},
        Fall{u"TAN(1E18)", u"-.526152368868051"},
        Fall{u"SIN(1.23456789012345E18)", u" .176264756084973"},
        Fall{u"COS(1.23456789012345E18)", u"-.984342793828606"},
        Fall{u"TAN(1.23456789012345E18)", u"-.17906846800736"},
        Fall{u"SIN(9.99999999999999E17)", u"-.700706076379828"},
        Fall{u"COS(9.99999999999999E17)", u" .713450064492524"},
        Fall{u"TAN(9.99999999999999E17)", u"-.982137519152428"}, Fall{u"10^-304", u" 1E-304"},
        Fall{u"2.718281828459045^700", u" 1.01423205473497E+304"},
        Fall{u"2^0.5", u" 1.4142135623731"}, Fall{u"-2^3", u"-8"},
        Fall{u"-3^-3", u"-.037037037037037"}, Fall{u"-1.5^101", u"-6.09841766302823E+17"},
        Fall{u"-10^-300", u" 1E-300"}, Fall{u"0.1^3", u" .001"},
        Fall{u"-ASN(-.64)", u" 44.2131327772859"}),
    [](const testing::TestParamInfo<Fall>& i) { return testname::lesbar(i.param.formel); });

} // namespace
