// SPDX-License-Identifier: GPL-3.0-or-later
// The fifteen function codes. Angles are in gon: 400 to the full circle.
#include "grenzen.h"
#include "tervano/meldungen.h"
#include "tervano/rechner.h"
#include "tervano/zahltext.h"

#include <cmath>

namespace tervano {

void Rechner::Funktion(TextView Name, double& Wert, Text& Meldung, std::int16_t& Fehler,
                       bool& Bekannt) {
    Fehler = 0;
    const double x = Wert;
    auto melde = [&](TextView m) {
        Meldung = m;
        Fehler = 1;
    };
    auto pruefeNegativ = [&] {
        if (x < 0) melde(meldung::NegativeZahl);
        return x >= 0;
    };
    auto pruefeBereich = [&] {
        if (std::fabs(x) > 1) melde(meldung::AsnAcsBereich);
        return std::fabs(x) <= 1;
    };

    double y = 0;
    if (Name == u"INT")
        y = std::floor(x);
    else if (Name == u"ABS")
        y = std::fabs(x);
    else if (Name == u"SGN")
        y = (x > 0) - (x < 0);
    else if (Name == u"FRC")
        y = x - std::floor(x);
    else if (Name == u"SQR") {
        if (!pruefeNegativ()) return;
        y = std::sqrt(x);
    } else if (Name == u"LGN") {
        if (!pruefeNegativ()) return;
        y = std::log(x);
    } else if (Name == u"LOG") {
        if (!pruefeNegativ()) return;
        const double ln10 = std::log(10.0);
        y = std::log(x) / ln10;
    } else if (Name == u"EXP")
        y = std::exp(x);
    else if (Name == u"SIN")
        y = std::sin(x / kRho);
    else if (Name == u"COS")
        y = std::cos(x / kRho);
    else if (Name == u"TAN")
        y = std::tan(x / kRho);
    else if (Name == u"ATN")
        y = std::atan(x) * kRho;
    else if (Name == u"ACS") {
        if (!pruefeBereich()) return;
        const double a = std::sqrt(2.0), b = std::sqrt(1 + x), c = std::sqrt(1 - x);
        y = std::atan(c / (a + b)) * 4 * kRho;
    } else if (Name == u"ASN") {
        if (!pruefeBereich()) return;
        const double s = std::sqrt((1 - x * x) + 2E-99);
        y = std::atan(x / s) * kRho;
    } else if (Name == u"FAK") {
        if (x > 100) return melde(meldung::FakZuGross);
        fakProdukt_ = 1;
        const auto n = rundeInt16(x);
        if (!n) return melde(meldung::SyntaxError);
        for (int i = 1; i <= *n; ++i)
            fakProdukt_ *= i;
        y = fakProdukt_;
    } else {
        Bekannt = false;
        return;
    }
    // A logarithm of 0 or a result beyond the range of a real is a fault of
    // the arithmetic; it must not reach the formula.
    if (!std::isfinite(y)) return melde(meldung::SyntaxError);
    Wert = y;
}

} // namespace tervano
