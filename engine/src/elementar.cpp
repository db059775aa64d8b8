// SPDX-License-Identifier: GPL-3.0-or-later
// Each platform's maths library misses the exact value by a fraction of an
// ulp here and there, and each in other places: MinGW's sin reduces with the
// x87's short pi (SIN(200) is wrong from the seventh digit on), its pow and
// atan are off by several ulps near the edges. Through the 15-digit number
// text such an ulp now and then becomes another last digit, so the platform
// would decide the digits. These are computed instead in quad precision by
// GCC's libquadmath (one portable C implementation, with an exact argument
// reduction, linked statically on every target) and rounded once to double:
// the correctly rounded value but for the rarest ties, and bit for bit the
// same wherever the engine is built. Square root, floor and the four basic
// operations are exact IEEE operations everywhere and need none of this.
#include "elementar.h"

#include <cmath>

using Quad = __float128;

extern "C" {
Quad sinq(Quad) noexcept;
Quad cosq(Quad) noexcept;
Quad tanq(Quad) noexcept;
Quad atanq(Quad) noexcept;
Quad logq(Quad) noexcept;
Quad expq(Quad) noexcept;
Quad powq(Quad, Quad) noexcept;
}

namespace tervano::elementar {

namespace {

// Every double is a quad exactly; the way back is the one rounding. A value
// beyond the range of a double becomes an infinity, as the double functions
// would give.
double gerundet(Quad q) {
    return static_cast<double>(q);
}

} // namespace

double sin(double x) {
    return gerundet(sinq(x));
}
double cos(double x) {
    return gerundet(cosq(x));
}
double tan(double x) {
    return gerundet(tanq(x));
}
double atan(double x) {
    return gerundet(atanq(x));
}
double log(double x) {
    return gerundet(logq(x));
}
double exp(double x) {
    return gerundet(expq(x));
}
double pow(double basis, double exponent) {
    return gerundet(powq(basis, exponent));
}

bool logProduktUeber(double basis, double exponent, double grenze) {
    // The platform's log is within a few ulps of the exact value, so a product
    // farther than a millionth from the bound lies on the same side of it as
    // the portable one; only the narrow band between needs the slow log.
    const double schnell = std::fabs(std::log(std::fabs(basis)) * exponent);
    if (std::fabs(schnell - grenze) > grenze * 1E-6) return schnell > grenze;
    return std::fabs(log(std::fabs(basis)) * exponent) > grenze;
}

} // namespace tervano::elementar
