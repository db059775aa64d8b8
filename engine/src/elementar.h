// SPDX-License-Identifier: GPL-3.0-or-later
// The elementary functions behind the function codes and "^", the same double
// on every platform (see elementar.cpp).
#pragma once

namespace tervano::elementar {

double sin(double x);
double cos(double x);
double tan(double x);
double atan(double x);
double log(double x);
double exp(double x);
double pow(double basis, double exponent);

// Whether |exponent · ln |basis|| exceeds grenze, as elementar::log decides it.
bool logProduktUeber(double basis, double exponent, double grenze);

} // namespace tervano::elementar
