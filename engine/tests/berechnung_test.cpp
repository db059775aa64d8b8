// SPDX-License-Identifier: GPL-3.0-or-later
// Whole calculation requests: formula and memory in, box text and message out.
#include "tervano/rechner.h"
#include "tervano/zahltext.h"
#include "testname.h"

#include <gtest/gtest.h>

using tervano::Text;
using tervano::TextView;

namespace {

struct Fall {
    Text formel;
    Text box;     // formula box afterwards
    Text meldung; // message line
    Text speicher = u"";
};

// Formulas at the length limit are shown by their start and length.
void PrintTo(const Fall& f, std::ostream* os) {
    const std::size_t zeigen = 60;
    *os << testname::zeige(TextView(f.formel).substr(0, zeigen));
    if (f.formel.size() > zeigen) *os << "... (" << f.formel.size() << " characters)";
    *os << " with M = " << testname::zeige(f.speicher);
}

// The formula, and the memory where it holds anything.
std::string name(const Fall& f) {
    std::string n = testname::lesbar(f.formel);
    if (!f.speicher.empty()) n += "_with_M_" + testname::lesbar(f.speicher);
    return n;
}

const Text ok = u"ok";
const Text div0 = u"Division durch 0";
const Text ueber = u"Überlauf";

class Calculation : public testing::TestWithParam<Fall> {};

TEST_P(Calculation, GivesBoxTextAndMessage) {
    const auto& f = GetParam();
    tervano::Rechner r;
    const auto b = r.berechne(f.formel, f.speicher);
    EXPECT_EQ(tervano::toUtf8(b.formelbox), tervano::toUtf8(f.box));
    EXPECT_EQ(tervano::toUtf8(b.meldung), tervano::toUtf8(f.meldung));
    EXPECT_EQ(r.meldung(), b.meldung);
}

// The formula box keeps the text as typed on any fault.
Fall fehler(Text formel, Text meldung, Text speicher = u"") {
    Text box = formel;
    return {std::move(formel), std::move(box), std::move(meldung), std::move(speicher)};
}

INSTANTIATE_TEST_SUITE_P(
    Operators, Calculation,
    testing::Values(
        Fall{u"", u" 0", ok}, Fall{u"   ", u" 0", ok}, Fall{u"2(3)", u" 23", ok},
        Fall{u"2PI", u" 23.1415926535898", ok}, Fall{u"1D-3", u" .001", ok},
        Fall{u"1E3", u" 1000", ok}, Fall{u"-2^2", u" 4", ok}, Fall{u"2^-1", u" .5", ok},
        Fall{u"0^0", u" 0", ok}, Fall{u"0^2", u" 0", ok}, Fall{u"2^3^2", u" 64", ok},
        Fall{u"8\\2*2", u" 2", ok}, Fall{u"7\\2", u" 3", ok}, Fall{u"-7\\2", u"-3", ok},
        Fall{u"6.5\\2", u" 3", ok}, Fall{u"7.5\\2", u" 4", ok}, fehler(u"5\\0.4", div0),
        fehler(u"5\\0", div0), fehler(u"5/0", div0), fehler(u"5/", div0), Fall{u"5*", u" 0", ok},
        Fall{u"*5", u" 0", ok}, Fall{u"5^", u" 1", ok}, Fall{u"5+", u" 5", ok},
        Fall{u"5-", u" 5", ok}, Fall{u"+5", u" 5", ok}, Fall{u"1-2-3", u"-4", ok},
        Fall{u"3--2", u" 5", ok}, Fall{u"3---2", u" 1", ok}, Fall{u"((1+2)*3)", u" 9", ok},
        Fall{u"2*(3+4)", u" 14", ok}, Fall{u"-(2+3)", u"-5", ok}, Fall{u"2-(0-3)", u" 5", ok},
        Fall{u"ABC(2)", u" 0", ok}, Fall{u"12*(3)", u" 36", ok},
        fehler(u"SIN()", u"Unzulässige Klammersetzung"),
        fehler(u"SIN ( )", u"Unzulässige Klammersetzung"),
        fehler(u"(1))", u"Fehlende öffnende Klammer"),
        fehler(u"1)+(2", u"Fehlende öffnende Klammer"),
        fehler(u"((1)", u"Fehlende schließende Klammer"), Fall{u"10^304", u" 1E+304", ok},
        fehler(u"10^305", ueber), fehler(u"10^-305", ueber),
        Fall{u"1/3*3", u" .999999999999999", ok}, Fall{u"X+1", u" 1", ok},
        Fall{u"2#3~1", u" 4", ok}, Fall{u"2*(3+4)-5/2", u" 11.5", ok}, Fall{u"1+2*3^2", u" 19", ok},
        Fall{u"7\\2+1", u" 4", ok}, Fall{u"1+7\\2*2", u" 2", ok}, // "*" before "\", "\" before "+"
        Fall{u"(2", u"(2", u"Fehlende schließende Klammer"}),
    testname::nach([](const Fall& f) { return name(f); }));

INSTANTIATE_TEST_SUITE_P(
    Functions, Calculation,
    testing::Values(
        Fall{u"2SIN(100)", u" 21", ok}, Fall{u"-SIN(100)", u"-1", ok}, Fall{u"sin(100)", u" 1", ok},
        Fall{u"SIN(50)^2+COS(50)^2", u" 1", ok}, Fall{u"SQR(2)*SQR(2)-FAK(5)\\7", u"-15", ok},
        Fall{u"EXP(1)", u" 2.71828182845905", ok}, Fall{u"LOG(1000)", u" 3", ok},
        Fall{u"ATN(1)", u" 50", ok}, Fall{u"ASN(0.5)", u" 33.3333333333334", ok},
        Fall{u"ACS(0.5)", u" 66.6666666666667", ok},
        Fall{u"FAK(100)", u" 9.33262154439441E+157", ok}, Fall{u"SQR(SQR(16))", u" 2", ok},
        Fall{u"ABS(INT(-2.5))", u" 3", ok}, fehler(u"SQR(-4)", u"SQR/LOG/LGN aus negativer Zahl"),
        fehler(u"2+LGN(0)", u"Syntax Error"), fehler(u"EXP(710)", u"Syntax Error"),
        fehler(u"ASN(1.0001)", u"ASN/ACS aus Zahl > 1 "),
        fehler(u"FAK(100.4)", u"Fakultätparameter zu groß"),
        fehler(u"FAK(-40000)", u"Syntax Error"), fehler(u"SIN( )", u"Unzulässige Klammersetzung"),
        // a fault inside a bracket wins over a later missing bracket
        fehler(u"(SQR(-1)", u"SQR/LOG/LGN aus negativer Zahl")),
    testname::nach([](const Fall& f) { return name(f); }));

INSTANTIATE_TEST_SUITE_P(
    Memory, Calculation,
    testing::Values(Fall{u"m*2", u" 24", ok, u" 12 "}, Fall{u"2-m", u" 7", ok, u"-5"},
                    Fall{u"M*2", u" 0", ok, u""}, fehler(u"m/0", div0, u"3"),
                    Fall{u"M+1", u" 1", ok, u"M"}, // the inserted "M" is an operand: 0
                    Fall{u"M*RHO/2", u" 397.887357729738", ok, u" 12.5"},
                    Fall{u"M", u" 3.14159265358979", ok, u"pi"}, Fall{u"M+1", u" 32", ok, u"&h1f"},
                    // a result fed back in keeps its value
                    Fall{u"M*2", u" 2E-05", ok, u" 1E-05"},
                    Fall{u"M", u" 2.5E+20", ok, u" 2.5E+20"}),
    testname::nach([](const Fall& f) { return name(f); }));

// Which "+" or "-" after an exponent's letter stays a sign. After "D" every
// one does, so the text after it is one operand; after "E" only where the
// "E" follows digits and points that are not part of a word.
INSTANTIATE_TEST_SUITE_P(
    ExponentSigns, Calculation,
    testing::Values(Fall{u"2D+3", u" 2000", ok}, Fall{u"1e-3", u" .001", ok},
                    // "D" alone or after a word: one operand that reads as 0
                    Fall{u"D-3", u" 0", ok}, Fall{u"XD-3", u" 0", ok},
                    // "&H1D" is 29, and the sign after it stays: the reader stops there
                    Fall{u"&H1D-3", u" 29", ok},
                    // a letter without digits is the exponent 0, its sign no operator
                    Fall{u"2E", u" 2", ok}, Fall{u"1E+", u" 1", ok}, Fall{u"12E+", u" 12", ok},
                    // a bracket after the sign is put in as the exponent's digits
                    Fall{u"1E-(2)", u" .01", ok},
                    // digits and points before "E": the sign stays, though the reader
                    // stops at the second point
                    Fall{u"1..E-3", u" 1", ok}, Fall{u"1.2.3E-3", u" 1.2", ok},
                    Fall{u"1E-3E-3", u" .001", ok}, Fall{u"PIPIE-3", u" 3.14159265358979", ok},
                    // after the "E" of an exponent, and after "&", as after any non-letter
                    Fall{u"1E5.5E-3", u" 99997", ok}, Fall{u"&1E-3", u" 0", ok}),
    testname::nach([](const Fall& f) { return name(f); }));

INSTANTIATE_TEST_SUITE_P(
    Corrections, Calculation,
    testing::Values(
        // the sign after an exponent "E" of a decimal mantissa stays a sign
        Fall{u"1E-3", u" .001", ok}, Fall{u"1E+3", u" 1000", ok}, Fall{u"2.5E+20*2", u" 5E+20", ok},
        Fall{u"PIE-3", u" .00314159265358979", ok}, Fall{u"1.5E-3+1", u" 1.0015", ok},
        Fall{u"E-3", u"-3", ok}, Fall{u".E-3", u"-3", ok}, Fall{u"&H1E-3", u" 27", ok},
        Fall{u"A1E-3", u"-3", ok}, Fall{u"2*1E-3", u" .002", ok},
        // two signs in front of an operand fold
        Fall{u"-(2-6)", u" 4", ok}, Fall{u"+(2-6)", u"-4", ok}, Fall{u"2*-(2-6)", u" 8", ok},
        Fall{u"-ABS(-4)", u"-4", ok}, Fall{u"-INT(-4)", u" 4", ok},
        // zero to a negative power
        fehler(u"0^-1", div0), fehler(u"0^-0.5", div0),
        // arithmetic faults become messages
        fehler(u"1D300*1D300", ueber), fehler(u"1D300/1D-300", ueber),
        fehler(u"1D308+1D308", ueber), fehler(u"-1D308-1D308", ueber), fehler(u"1D10\\2", ueber),
        fehler(u"2\\1D10", ueber), fehler(u"-2147483648\\-1", ueber),
        Fall{u"-2147483648\\1", u"-2147483648", ok}, fehler(u"1D999", ueber),
        fehler(u"1+1D999", ueber), fehler(u"SIN(1D999)", ueber),
        fehler(u"(-8)^(1/3)", u"Negative Basis mit gebrochenem Exponenten"),
        Fall{u"(-2)^3", u"-8", ok}, Fall{u"&HFFFF", u" 65535", ok},
        Fall{u"&HFFFFFFFF", u" 4294967295", ok}, fehler(u"&H100000000", ueber),
        Fall{u"\u00FB(16)", u" 4", ok}, Fall{u"2*\u00FB(9)", u" 6", ok},
        // the typed formula is held to the length limit even when an empty
        // memory would shrink it
        Fall{Text(32767, u'M'), u" 0", ok}, fehler(Text(32768, u'M'), ueber),
        fehler(Text(32768, u'm'), ueber)),
    testname::nach([](const Fall& f) { return name(f); }));

TEST(Calculation, LastFormulaIsUpperCasedBeforeTheMemoryGoesIn) {
    tervano::Rechner r;
    auto b = r.berechne(u"m*2", u" 12 ");
    EXPECT_EQ(b.letzteFormel, u"M*2");
    b = r.berechne(u"m/0", u"3");
    EXPECT_EQ(b.letzteFormel, u"M/0");
    EXPECT_EQ(b.formelbox, u"m/0");
    b = r.berechne(u"", u"");
    EXPECT_EQ(b.letzteFormel, u"");
    EXPECT_TRUE(b.ok());
}

TEST(Calculation, EveryNumberTextCalculatesToItself) {
    tervano::Rechner r;
    for (double x : {1e-5, -1e-5, 2.5e20, -2.5e-50, 1e300, 6402373705728000.0, 1.0 / 3, -19.0,
                     0.0001, 9.33262154439441e157, 4.94065645841247e-324, -1.5e-300}) {
        const Text t = tervano::Zahltext(x);
        const auto b = r.berechne(t, u"");
        EXPECT_TRUE(b.ok()) << tervano::toUtf8(t);
        EXPECT_EQ(tervano::toUtf8(b.formelbox), tervano::toUtf8(t));
        // and as memory
        EXPECT_EQ(tervano::toUtf8(r.berechne(u"M", t).formelbox), tervano::toUtf8(t));
    }
}

TEST(Calculation, FormulaTextIsLimitedTo32767Characters) {
    tervano::Rechner r;
    Text lang(32767, u'0');
    EXPECT_TRUE(r.berechne(lang, u"").ok()) << "the longest text is still a formula";
    lang.push_back(u'0');
    EXPECT_EQ(r.berechne(lang, u"").meldung, u"Überlauf");

    EXPECT_EQ(tervano::Rechner::maxLaenge(), 32767u);

    // after the memory goes in
    const Text viele(4000, u'M');
    EXPECT_EQ(r.berechne(viele, u"123456789").meldung, u"Überlauf");
    EXPECT_EQ(r.berechne(u"M", Text(40000, u'1')).meldung, u"Überlauf");
    EXPECT_EQ(r.berechne(u"M+M", Text(1'000'000, u'1')).meldung, u"Überlauf");
    EXPECT_TRUE(r.berechne(u"1+1", Text(1'000'000, u'1')).ok()) << "unused memory is no fault";

    // after "PI" is replaced
    Text pis;
    for (int i = 0; i < 2000; ++i)
        pis += u"PI";
    EXPECT_EQ(r.berechne(pis, u"").meldung, u"Überlauf");

    // during the passes: 3000 thirds grow from 4 to 18 characters each
    Text drittel;
    for (int i = 0; i < 3000; ++i)
        drittel += u"1/3+";
    drittel += u"0";
    const auto b = r.berechne(drittel, u"");
    EXPECT_EQ(b.meldung, u"Überlauf");
    EXPECT_EQ(b.formelbox, drittel);
}

TEST(Calculation, LongFormulasStayExact) {
    tervano::Rechner r;
    Text summe;
    for (int i = 0; i < 1000; ++i)
        summe += u"1+";
    summe += u"0";
    EXPECT_EQ(r.berechne(summe, u"").formelbox, u" 1000");

    Text tief;
    for (int i = 0; i < 2000; ++i)
        tief += u"(";
    tief += u"1";
    for (int i = 0; i < 2000; ++i)
        tief += u"+1)";
    EXPECT_EQ(r.berechne(tief, u"").formelbox, u" 2001");
}

} // namespace
