// SPDX-License-Identifier: GPL-3.0-or-later
// The fifteen function codes. Angles are in gon: 400 to the full circle.
#include "elementar.h"
#include "grenzen.h"
#include "tervano/funktionen.h"
#include "tervano/meldungen.h"
#include "tervano/rechner.h"
#include "tervano/zahlen.h"
#include "tervano/zahltext.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tervano {

namespace {

using enum Vorbedingung;

// ln 10 as the nearest double (what the natural logarithm of 10.0 rounds to),
// written out so that no call computes it again.
constexpr double kLn10 = 0x1.26bb1bbb55516p+1;

constexpr std::array<Funktionscode, 15> kFunktionscodes{{
    {u"SIN", true, Keine, [](double x) { return elementar::sin(x / kRho); }},
    {u"COS", true, Keine, [](double x) { return elementar::cos(x / kRho); }},
    {u"TAN", true, Keine, [](double x) { return elementar::tan(x / kRho); }},
    {u"ASN", true, Betrag1,
     [](double x) {
         const double s = std::sqrt((1 - x * x) + 2E-99);
         return elementar::atan(x / s) * kRho;
     }},
    {u"ACS", true, Betrag1,
     [](double x) {
         const double a = std::sqrt(2.0), b = std::sqrt(1 + x), c = std::sqrt(1 - x);
         return elementar::atan(c / (a + b)) * 4 * kRho;
     }},
    {u"ATN", true, Keine, [](double x) { return elementar::atan(x) * kRho; }},
    {u"LOG", true, NichtNegativ, [](double x) { return elementar::log(x) / kLn10; }},
    {u"LGN", true, NichtNegativ, [](double x) { return elementar::log(x); }},
    {u"EXP", true, Keine, [](double x) { return elementar::exp(x); }},
    {u"SQR", true, NichtNegativ, [](double x) { return std::sqrt(x); }},
    {u"INT", true, Keine, [](double x) { return std::floor(x); }},
    {u"FRC", true, Keine, [](double x) { return x - std::floor(x); }},
    {u"ABS", true, Keine, [](double x) { return std::fabs(x); }},
    {u"FAK", true, Fakultaet, nullptr},
    {u"SGN", false, Keine, [](double x) { return double((x > 0) - (x < 0)); }},
}};

// The evaluator takes the three characters before a bracket as the code,
// after the memory and the constants have been put in: a code holding one
// of their names would be gone by then.
constexpr bool aufrufbar(std::u16string_view c) {
    return c.size() == 3 &&
           std::ranges::all_of(c, [](char16_t z) { return z >= u'A' && z <= u'Z'; }) &&
           std::ranges::none_of(kZahlnamen,
                                [c](const Zahlname& n) { return c.find(n.name) != c.npos; });
}
static_assert(std::ranges::all_of(kFunktionscodes,
                                  [](const Funktionscode& f) { return aufrufbar(f.code); }));

} // namespace

std::span<const Funktionscode> funktionscodes() {
    return kFunktionscodes;
}

void Rechner::Funktion(TextView Name, double& Wert, Text& Meldung, std::int16_t& Fehler,
                       bool& Bekannt) {
    Fehler = 0;
    // Every code has three letters (see above), compared one by one.
    const auto* f = std::ranges::find_if(kFunktionscodes, [Name](const Funktionscode& k) {
        return Name.size() == 3 && k.code[0] == Name[0] && k.code[1] == Name[1] &&
               k.code[2] == Name[2];
    });
    if (f == kFunktionscodes.end()) {
        Bekannt = false;
        return;
    }
    const double x = Wert;
    auto melde = [&](TextView m) {
        Meldung = m;
        Fehler = 1;
    };

    switch (f->vorbedingung) {
    case NichtNegativ:
        if (x < 0) return melde(meldung::NegativeZahl);
        break;
    case Betrag1:
        if (std::fabs(x) > 1) return melde(meldung::AsnAcsBereich);
        break;
    case Fakultaet: {
        if (x > 100) return melde(meldung::FakZuGross);
        fakProdukt_ = 1;
        const auto n = rundeInt16(x);
        if (!n) return melde(meldung::SyntaxError);
        for (int i = 1; i <= *n; ++i)
            fakProdukt_ *= i;
        break;
    }
    case Keine:
        break;
    }
    const double y = f->rechne ? f->rechne(x) : fakProdukt_;
    // A logarithm of 0 or a result beyond the range of a real is a fault of
    // the arithmetic; it must not reach the formula.
    if (!std::isfinite(y)) return melde(meldung::SyntaxError);
    Wert = y;
}

} // namespace tervano
