// SPDX-License-Identifier: GPL-3.0-or-later
// Limits shared by the engine's parts.
#pragma once

#include <cstddef>

namespace tervano {

// Positions are 16-bit in this engine's text model: no formula text may be
// longer than this at any stage.
inline constexpr std::size_t kMaxLaenge = 32767;

// The gon constant, this decimal exactly (not 200/pi to full precision);
// in a formula "RHO" (kZahlnamen).
inline constexpr double kRho = 63.6619772367582;

} // namespace tervano
