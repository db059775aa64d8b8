// SPDX-License-Identifier: GPL-3.0-or-later
#include "getippt.h"
#include "tervano/eingabe.h"
#include "tervano/rechner.h"
#include "testname.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using tervano::Text;
using tervano::TextView;
using tervano::test::getippt;

namespace {

const Text kAbgelehnt = u"Einfügen abgelehnt: ";

struct EingabeFall {
    Text text, erwartet;
};

// Cases named by their text.
const auto kNachText =
    testname::nach([](const EingabeFall& f) { return testname::lesbar(f.text); });

void PrintTo(const EingabeFall& f, std::ostream* os) {
    *os << testname::zeige(f.text) << " -> " << testname::zeige(f.erwartet);
}

// Texts the rule reads for certain, and what they become, pasted or typed.
class Paste : public testing::TestWithParam<EingabeFall> {};

TEST_P(Paste, BecomesTheFormulaLanguage) {
    const tervano::Einfuegung e = tervano::einfuegen(GetParam().text);
    EXPECT_FALSE(e.ablehnung) << tervano::toUtf8(e.ablehnung.value_or(u""));
    EXPECT_EQ(e.text, GetParam().erwartet);
}

class Typed : public testing::TestWithParam<EingabeFall> {};

TEST_P(Typed, GivesWhatAPasteGives) {
    EXPECT_EQ(getippt(GetParam().text), GetParam().erwartet);
}

const EingabeFall kZahlen[] = {
    // German, English and Swiss groups; the separators go.
    {u"123.456,789", u"123456.789"},
    {u"1.234,5", u"1234.5"},
    {u"1.234.567,89", u"1234567.89"},
    {u"-1.234,5", u"-1234.5"},
    {u"1.234,56+0,44", u"1234.56+0.44"},
    {u"1,234,567.89", u"1234567.89"},
    {u"1,234.5", u"1234.5"},
    {u"1.234.567", u"1234567"},
    {u"1,234,567", u"1234567"},
    {u"1'234.50", u"1234.50"},
    {u"1\u2019234.50", u"1234.50"},
    {u"1'234", u"1234"},
    {u"1'234'567,8", u"1234567.8"},
    // Groups of blanks of any width.
    {u"1\u00A0234,5", u"1234.5"},
    {u"1\u2007234,5", u"1234.5"},
    {u"1\u2009234.5", u"1234.5"},
    {u"12 345", u"12345"},
    {u"1\u202F234\u202F567", u"1234567"},
    {u"1 234 567,89", u"1234567.89"},
    // One "." or "," alone is the decimal point, whatever follows it.
    {u"1,234", u"1.234"},
    {u"1.234", u"1.234"},
    {u"1,5", u"1.5"},
    {u"1234,5", u"1234.5"},
    {u",5", u".5"},
    {u"12,5*2+1", u"12.5*2+1"},
    {u"1,5D3", u"1.5D3"},
    {u"1.234,5D-3", u"1234.5D-3"},
    // A point or comma after a grouped number ends a sentence, unless an
    // operator follows: then it is the decimal sign.
    {u"1.234.567.", u"1234567"},
    {u"1.000,", u"1000"},
    {u"1.234.567. ", u"1234567 "},
    {u"1.000,+2", u"1000.+2"},
};
INSTANTIATE_TEST_SUITE_P(Numbers, Paste, testing::ValuesIn(kZahlen), kNachText);
INSTANTIATE_TEST_SUITE_P(Numbers, Typed, testing::ValuesIn(kZahlen), kNachText);

const EingabeFall kZeichen[] = {
    {u"10\u00B2", u"10^2"},
    {u"(1+1)\u00B2", u"(1+1)^2"},
    {u"10\u207B\u00B3", u"10^(-3)"},
    {u"2\u00B2\u00B3", u"2^(23)"},
    {u"2\u00D73", u"2*3"},
    {u"2\u00B73", u"2*3"},
    {u"3\u22C54", u"3*4"},
    {u"3\u22194", u"3*4"},
    {u"6\u00F73", u"6/3"},
    {u"6:3", u"6/3"},
    {u"1\u20442", u"1/2"},
    {u"1\u22152", u"1/2"},
    {u"5\u22122", u"5-2"},
    {u"5\u20132", u"5-2"},
    {u"5\u20112", u"5-2"},
    {u"5\u20102", u"5-2"},
    {u"2 \u00D7 3 \u2212 1", u"2 * 3 - 1"},
    {u"\u03C0/2", u"PI/2"},
    {u"2\u03C0", u"2*PI"},
    {u"(1+1)\u03C0", u"(1+1)*PI"},
    {u"2\u00D7\u03C0", u"2*PI"},
    {u"2 \u03C0", u"2 *PI"},
    {u"(1+1) \u03C0", u"(1+1) *PI"},
    {u"5\u00B2\u03C0", u"5^2*PI"},
    {u"1.234,5\u03C0", u"1234.5*PI"},
    {u"\u03C0\u22122", u"PI-2"},
    // White space of any kind is a blank.
    {u"2*(3\r\n+4)\n", u"2*(3  +4) "},
    {u"1\t+\t2", u"1 + 2"},
    {u"1\u3000+\u20032", u"1 + 2"},
    // Invisible characters go, wherever they stand.
    {u"1\u200B2", u"12"},
    {u"\uFEFF12", u"12"},
    {u"1\u00AD234", u"1234"},
    {u"1\u2060,5", u"1.5"},
    {u"1,234\u200B,567", u"1234567"},
    {u"10\u00B2\u200B\u00B3", u"10^(23)"},
    {u"F\u00ADr. 3.20", u"3.20"},
    {u"CHF\u200B 5", u"5"},
    {u"1 E\u200BUR", u"1"},
};
INSTANTIATE_TEST_SUITE_P(Characters, Paste, testing::ValuesIn(kZeichen), kNachText);
INSTANTIATE_TEST_SUITE_P(Characters, Typed, testing::ValuesIn(kZeichen), kNachText);

const EingabeFall kWaehrung[] = {
    {u"\u20AC 1.234,50", u"1234.50"},
    {u"1.234,50 EUR", u"1234.50"},
    {u"CHF 12.50", u"12.50"},
    {u"Fr. 3.20", u"3.20"},
    {u"12 $", u"12"},
    {u"$12", u"12"},
    {u"\u00A35", u"5"},
    {u"100\u00A0\u00A5", u"100"},
    {u"-\u20AC12,50", u"-12.50"},
    {u"\u20AC -12,50", u"-12.50"},
    {u"\u20AC -,5", u"-.5"},
    {u"2 \u00D7 CHF -.5", u"2 * -.5"},
    {u"2 \u00D7 \u20AC 3", u"2 * 3"},
    // After a number the currency goes with the blanks before it; what
    // follows it stays.
    {u"12 \u20AC + 3", u"12 + 3"},
    {u"12,50 \u20AC + 3,20 \u20AC", u"12.50 + 3.20"},
    {u"12 CHF - 3", u"12 - 3"},
    {u"12 \u20AC+3", u"12+3"},
    {u"12\u20AC \u2212 3", u"12 - 3"},
};
INSTANTIATE_TEST_SUITE_P(Currency, Paste, testing::ValuesIn(kWaehrung), kNachText);
INSTANTIATE_TEST_SUITE_P(Currency, Typed, testing::ValuesIn(kWaehrung), kNachText);

// Text in the formula language stays as it is.
const EingabeFall kFormelsprache[] = {
    {u" .999999999999999", u" .999999999999999"},
    {u" 1E-05", u" 1E-05"},
    {u"&H1F", u"&H1F"},
    {u"1D-3", u"1D-3"},
    {u"sin(100)", u"sin(100)"},
    {u"X+1", u"X+1"},
    {u"SIN(M)+\u00FB", u"SIN(M)+\u00FB"},
    {u"(1+2)*(3-4)/5^2\\3", u"(1+2)*(3-4)/5^2\\3"},
    {u"", u""},
};
INSTANTIATE_TEST_SUITE_P(FormulaLanguage, Paste, testing::ValuesIn(kFormelsprache), kNachText);
INSTANTIATE_TEST_SUITE_P(FormulaLanguage, Typed, testing::ValuesIn(kFormelsprache), kNachText);

// Typing does not refuse: what a refused paste gives in the box when typed.
INSTANTIATE_TEST_SUITE_P(
    Refused, Typed,
    testing::Values(EingabeFall{u"12.03.2024", u"12.03.2024"}, EingabeFall{u"1,2,3", u"1,2.3"},
                    EingabeFall{u"12\n34", u"12 34"}, EingabeFall{u"\u03C02", u"PI2"}),
    testname::nach([](const EingabeFall& f) { return testname::lesbar(f.text); }));

// Typing a text key by key gives the box its paste gives, whatever closes a
// number on the way.
class TypedLikePasted : public testing::TestWithParam<Text> {};

TEST_P(TypedLikePasted, GivesTheSameBox) {
    const tervano::Einfuegung e = tervano::einfuegen(GetParam());
    ASSERT_FALSE(e.ablehnung) << tervano::toUtf8(*e.ablehnung);
    EXPECT_EQ(getippt(GetParam()), e.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, TypedLikePasted,
                         testing::Values(Text(u"1,234 \u20AC + 1"), Text(u"\u20AC 1,5 * 2"),
                                         Text(u"1 234 567,89 \u00D7 2"),
                                         Text(u"2\u00B2\u00B3\u03C0 + 1,234,567")),
                         testname::nach([](const Text& fall) { return testname::lesbar(fall); }));

// A paste the rule cannot read for certain, and why, word for word.
class RefusedPaste : public testing::TestWithParam<EingabeFall> {};

TEST_P(RefusedPaste, SaysWhy) {
    EXPECT_EQ(tervano::ablehnung(GetParam().text).value_or(u"(accepted)"), GetParam().erwartet);
    EXPECT_EQ(tervano::einfuegen(GetParam().text).ablehnung, tervano::ablehnung(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedPaste,
    testing::Values(
        EingabeFall{u"1.234,50\t2.345,60", u"Einfügen abgelehnt: zwei Zahlen ohne Rechenzeichen"},
        EingabeFall{u"12\n34", u"Einfügen abgelehnt: zwei Zahlen ohne Rechenzeichen"},
        EingabeFall{u"12.03.2024", u"Einfügen abgelehnt: Zahl \u201E12.03.2024\u201C unklar"},
        EingabeFall{u"1,2,3", u"Einfügen abgelehnt: Zahl \u201E1,2,3\u201C unklar"},
        EingabeFall{u"\u03C02", u"Einfügen abgelehnt: Zahl direkt nach \u03C0"},
        EingabeFall{u"5 * \u20AC",
                    u"Einfügen abgelehnt: \u201E\u20AC\u201C (U+20AC) kein Formelzeichen"},
        EingabeFall{u"L\u00E4nge",
                    u"Einfügen abgelehnt: \u201E\u00E4\u201C (U+00E4) kein Formelzeichen"},
        EingabeFall{u"a%b", u"Einfügen abgelehnt: \u201E%\u201C kein Formelzeichen"},
        // What cannot be seen is named by its code alone.
        EingabeFall{u"1\u0001", u"Einfügen abgelehnt: U+0001 kein Formelzeichen"},
        EingabeFall{u"\U0001F600",
                    u"Einfügen abgelehnt: \u201E\U0001F600\u201C (U+1F600) kein Formelzeichen"}),
    testname::nach([](const EingabeFall& f) { return testname::lesbar(f.text); }));

// Refused pastes by the kind of reason: `erwartet` is a piece of the message.
class RefusedPasteFor : public testing::TestWithParam<EingabeFall> {};

TEST_P(RefusedPasteFor, TheReason) {
    const auto grund = tervano::ablehnung(GetParam().text);
    ASSERT_TRUE(grund) << "accepted as " << testname::zeige(tervano::eingabeRegel(GetParam().text));
    EXPECT_EQ(grund->substr(0, kAbgelehnt.size()), kAbgelehnt);
    EXPECT_NE(grund->find(GetParam().erwartet), Text::npos) << tervano::toUtf8(*grund);
}

const Text kZweiZahlen = u"zwei Zahlen ohne Rechenzeichen";
const Text kUnklar = u"unklar";
const Text kNachPi = u"Zahl direkt nach \u03C0";
const Text kFremd = u"kein Formelzeichen";

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedPasteFor,
    testing::Values(EingabeFall{u"1.234.5", kUnklar}, EingabeFall{u"1'23", kUnklar},
                    EingabeFall{u"1,234,5", kUnklar},
                    // A long number is shown by its start.
                    EingabeFall{u"1,2,3,4,5,6,7,8,9,1,2,3,4,5,6,7,8,9", u"\u2026\u201C unklar"},
                    // Two cells of a table, two lines, or numbers apart by more than a
                    // group's blank; the memory, constants and "&H" numbers are numbers.
                    EingabeFall{u"12\t345", kZweiZahlen}, EingabeFall{u"12\n345", kZweiZahlen},
                    EingabeFall{u"12\r\n345", kZweiZahlen}, EingabeFall{u"1  234", kZweiZahlen},
                    EingabeFall{u"1,5 234", kZweiZahlen}, EingabeFall{u"M 2", kZweiZahlen},
                    EingabeFall{u"&H1F 2", kZweiZahlen},
                    // A currency between two numbers stays, and would join them.
                    EingabeFall{u"12 \u20AC 3", kFremd}, EingabeFall{u"12\u20AC 34", kFremd},
                    EingabeFall{u"1,5\u20AC\t2", kFremd}, EingabeFall{u"1 CHF 2", u""},
                    EingabeFall{u"1 Fr. 2", u""}, EingabeFall{u"2+\u03C02", kNachPi},
                    EingabeFall{u"\u03C0,5", kNachPi}, EingabeFall{u"\u03C0\u200B2", kNachPi},
                    EingabeFall{u"\u03C0 2", kNachPi}, EingabeFall{u"PI 2", kNachPi},
                    EingabeFall{u"\u00BD", kFremd}, EingabeFall{u"EUR", kFremd},
                    EingabeFall{u"x\u00B2+y\u00B3", kFremd}),
    testname::nach([](const EingabeFall& f) { return testname::lesbar(f.text); }));

// A paste is refused, or it calculates what the writer meant (`erwartet`).
class PastedFormula : public testing::TestWithParam<EingabeFall> {};

TEST_P(PastedFormula, IsRefusedOrMeansWhatWasMeant) {
    const tervano::Einfuegung e = tervano::einfuegen(GetParam().text);
    if (e.ablehnung) return;
    tervano::Rechner r;
    const auto ist = r.berechne(e.text, u"");
    const auto soll = r.berechne(GetParam().erwartet, u"");
    EXPECT_EQ(tervano::toUtf8(ist.meldung), tervano::toUtf8(soll.meldung));
    EXPECT_EQ(tervano::toUtf8(ist.formelbox), tervano::toUtf8(soll.formelbox))
        << "pasted as " << testname::zeige(e.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PastedFormula,
    testing::Values(EingabeFall{u"\u20AC 1.234,50 \u00D7 2", u"2469"},
                    EingabeFall{u"1\u202F234,5 + 0,5", u"1235"},
                    EingabeFall{u"2\u03C0 \u2212 \u03C0", u"PI"},
                    EingabeFall{u"(1 + 1)\u00B3 \u00F7 4", u"2"}, EingabeFall{u"2 \u03C0", u"2*PI"},
                    EingabeFall{u"(1+2) \u03C0", u"3*PI"}, EingabeFall{u"5\u00B2\u03C0", u"25*PI"}),
    testname::nach([](const EingabeFall& f) { return testname::lesbar(f.text); }));

// The caret keeps its place in the text as the rule rewrites it.
struct StellenFall {
    Text text;
    std::size_t vorher, nachher;
};

void PrintTo(const StellenFall& f, std::ostream* os) {
    *os << testname::zeige(f.text) << " at " << f.vorher << " -> " << f.nachher;
}

class Caret : public testing::TestWithParam<StellenFall> {};

TEST_P(Caret, KeepsItsPlace) {
    std::size_t stelle = GetParam().vorher;
    tervano::eingabeRegel(GetParam().text, stelle);
    EXPECT_EQ(stelle, GetParam().nachher);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Caret,
    testing::Values(StellenFall{u"10\u00B2", 2, 2}, StellenFall{u"10\u00B2", 3, 4},
                    StellenFall{u"10\u207B\u00B3", 2, 2}, StellenFall{u"10\u207B\u00B3", 3, 5},
                    StellenFall{u"10\u207B\u00B3", 4, 7}, StellenFall{u"1.234,5", 1, 1},
                    StellenFall{u"1.234,5", 2, 1}, StellenFall{u"1.234,5", 5, 4},
                    StellenFall{u"1.234,5", 6, 5}, StellenFall{u"1.234,5", 7, 6},
                    StellenFall{u"\u20AC 1.234,50", 0, 0}, StellenFall{u"\u20AC 1.234,50", 2, 0},
                    StellenFall{u"\u20AC 1.234,50", 10, 7}, StellenFall{u"1.234,50 EUR", 9, 7},
                    StellenFall{u"1.234,50 EUR", 12, 7}, StellenFall{u"2\u03C0", 1, 1},
                    StellenFall{u"2\u03C0", 2, 4}, StellenFall{u"1\u200B2", 1, 1},
                    StellenFall{u"1\u200B2", 2, 1}, StellenFall{u"1\u200B2", 3, 2},
                    StellenFall{u"CHF", 1, 1}, StellenFall{u"2*EUR", 3, 3}, StellenFall{u"", 0, 0}),
    testname::nach([](const StellenFall& f) {
        return testname::lesbar(f.text) + "_at_" + std::to_string(f.vorher);
    }));

// The number or superscripts touching the place of the last key stay as
// typed; the rest of the text is read.
struct OffenFall {
    Text text;
    std::size_t offen;
    Text erwartet;
};

void PrintTo(const OffenFall& f, std::ostream* os) {
    *os << testname::zeige(f.text) << " typed at " << f.offen << " -> "
        << testname::zeige(f.erwartet);
}

class OpenPart : public testing::TestWithParam<OffenFall> {};

TEST_P(OpenPart, StaysAsTyped) {
    std::size_t stelle = GetParam().offen;
    EXPECT_EQ(tervano::eingabeRegel(GetParam().text, stelle, GetParam().offen),
              GetParam().erwartet);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenPart,
    testing::Values(OffenFall{u"1,234", 5, u"1,234"}, OffenFall{u"1,234", 0, u"1,234"},
                    OffenFall{u"1,234+", 6, u"1.234+"}, OffenFall{u"1,5+2,5", 7, u"1.5+2,5"},
                    OffenFall{u"1.234,5", 7, u"1.234,5"}, OffenFall{u"12 345", 6, u"12 345"},
                    OffenFall{u"12 345 ", 7, u"12 345 "}, OffenFall{u"12 345 +", 8, u"12345 +"},
                    OffenFall{u"\u20AC1,5", 4, u"1,5"}, OffenFall{u"10\u00B2", 3, u"10\u00B2"},
                    OffenFall{u"10\u00B2+", 4, u"10^2+"},
                    OffenFall{u"2\u00B2\u00B3+1", 3, u"2\u00B2\u00B3+1"},
                    OffenFall{u"2\u00B2\u00B3+1", 5, u"2^(23)+1"}),
    testname::nach([](const OffenFall& f) {
        return testname::lesbar(f.text) + "_at_" + std::to_string(f.offen);
    }));

// The box after each key.
struct TippFall {
    Text tasten;
    std::vector<Text> kaesten;
};

void PrintTo(const TippFall& f, std::ostream* os) {
    *os << testname::zeige(f.tasten);
}

class Typing : public testing::TestWithParam<TippFall> {};

TEST_P(Typing, ShowsTheBoxAfterEachKey) {
    const TippFall& f = GetParam();
    ASSERT_EQ(f.tasten.size(), f.kaesten.size());
    Text box;
    std::size_t stelle = 0;
    for (std::size_t k = 0; k < f.tasten.size(); ++k) {
        char16_t c = f.tasten[k];
        if (c == u',' && tervano::kommaIstDezimalpunkt(TextView(box).substr(0, stelle))) c = u'.';
        box.insert(stelle, 1, c);
        ++stelle;
        box = tervano::eingabeRegel(box, stelle, stelle);
        EXPECT_EQ(box, f.kaesten[k]) << "after key " << k + 1;
        EXPECT_EQ(stelle, box.size()) << "after key " << k + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Typing,
    testing::Values(
        // "1,234" may still become "1,234,567": it waits until the number is
        // left.
        TippFall{u"1,234+5", {u"1", u"1,", u"1,2", u"1,23", u"1,234", u"1.234+", u"1.234+5"}},
        // After four digits a comma can only be the decimal point.
        TippFall{u"1234,5", {u"1", u"12", u"123", u"1234", u"1234.", u"1234.5"}},
        TippFall{u"10\u207B\u00B3+", {u"1", u"10", u"10\u207B", u"10\u207B\u00B3", u"10^(-3)+"}},
        // A blank may separate the next group.
        TippFall{u"1 234 5+",
                 {u"1", u"1 ", u"1 2", u"1 23", u"1 234", u"1 234 ", u"1 234 5", u"1 234 5+"}},
        TippFall{u"\u20AC 5", {u"\u20AC", u"\u20AC ", u"5"}}),
    testname::nach([](const TippFall& f) { return testname::lesbar(f.tasten); }));

// Whether a comma typed after a text is at once the decimal point.
struct KommaFall {
    Text davor;
    bool dezimalpunkt;
};

void PrintTo(const KommaFall& f, std::ostream* os) {
    *os << testname::zeige(f.davor) << (f.dezimalpunkt ? " -> point" : " -> comma");
}

class CommaTyped : public testing::TestWithParam<KommaFall> {};

TEST_P(CommaTyped, IsTheDecimalPointOnlyWhereNothingElseFits) {
    EXPECT_EQ(tervano::kommaIstDezimalpunkt(GetParam().davor), GetParam().dezimalpunkt);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommaTyped,
    testing::Values(KommaFall{u"", true}, KommaFall{u"2+", true}, KommaFall{u"(", true},
                    KommaFall{u"1234", true}, KommaFall{u"1.5", true}, KommaFall{u"1.23", true},
                    KommaFall{u"1'234", true}, KommaFall{u"1.234,567", true},
                    // It may still separate groups, or end German ones.
                    KommaFall{u"12", false}, KommaFall{u"2*123", false}, KommaFall{u"1.234", false},
                    KommaFall{u"1,234", false}, KommaFall{u"12.345.678", false}),
    testname::nach([](const KommaFall& f) { return testname::lesbar(f.davor); }));

// The box applies the rule to its whole text after every change: the rule
// must leave its own result alone.
class RuleAgain : public testing::TestWithParam<Text> {};

TEST_P(RuleAgain, ChangesNothing) {
    const Text einmal = tervano::eingabeRegel(GetParam());
    EXPECT_EQ(tervano::eingabeRegel(einmal), einmal);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RuleAgain,
    testing::Values(Text(u"1.234.567,89*2\u00B2"), Text(u"2 \u00D7 3 \u2212 1\n"),
                    Text(u"1\u00A0234,5"), Text(u"1.000,+2"), Text(u"1.234.567."),
                    Text(u"10\u207B\u00B3"), Text(u"\u20AC 12 \u20AC"), Text(u"1 E\u200BUR"),
                    // Refused pastes stay in the box when typed.
                    Text(u"1,2,3"), Text(u"12.03.2024"), Text(u"1,234.567,8"),
                    Text(u"1,234.567.890"), Text(u"1 234 5"), Text(u"1.234 567,8"),
                    Text(u"12,5 345"), Text(u"\u03C02"), Text(u"1.234,50\t2.345,60"),
                    Text(u"1\t234"), Text(u"$$0"), Text(u"1$$"), Text(u"$.$5"), Text(u"$-$2"),
                    Text(u"2\u00B2,"), Text(u"5\u00B2 \u20AC"), Text(u"2\u00B2'308"),
                    Text(u"7. $")),
    testname::nach([](const Text& fall) { return testname::lesbar(fall); }));

TEST(InputRule, GivesTheSameForPiecesCutWhereSchnittAllows) {
    // Texts full of what reaches across characters: groups, superscript
    // runs, currency, "π".
    const std::string teile[] = {"1.234,5",   "1,234.5*",  "10\u207B\u00B3", "12345678901",
                                 "1.234.567", " \u00B2",   "a,b:",           "\u00A0",
                                 "9.999",     "\u20AC 5+", "7 EUR-",         ")\u03C0",
                                 "2\u03C0/",  "1'234.5",   "1\u202F234-"};
    std::string text;
    for (std::size_t runde = 0; runde < 60; ++runde)
        text += teile[(runde * 7) % std::size(teile)];
    const Text ganz = tervano::eingabeRegel(tervano::fromUtf8(text));
    const std::string_view t(text);
    for (std::size_t ab = 0; ab <= text.size(); ++ab) {
        const std::size_t p = tervano::schnitt(t, ab);
        ASSERT_GE(p, ab);
        ASSERT_LE(p, text.size());
        EXPECT_EQ(tervano::eingabeRegel(tervano::fromUtf8(t.substr(0, p))) +
                      tervano::eingabeRegel(tervano::fromUtf8(t.substr(p))),
                  ganz)
            << "cut at " << p;
    }
}

} // namespace
