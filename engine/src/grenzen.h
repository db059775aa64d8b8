// SPDX-License-Identifier: GPL-3.0-or-later
// Limits shared by the engine's parts.
#pragma once

#include <cstddef>
#include <string_view>

namespace tervano {

// Positions are 16-bit in this engine's text model: no formula text may be
// longer than this at any stage.
inline constexpr std::size_t kMaxLaenge = 32767;

// The gon constant, this decimal exactly (not 200/pi to full precision).
inline constexpr double kRho = 63.6619772367582;

// What "PI" and "RHO" become in a formula: the number texts of the two
// constants (3.14159265358979 and kRho).
inline constexpr std::u16string_view kPiText = u" 3.14159265358979";
inline constexpr std::u16string_view kRhoText = u" 63.6619772367582";

} // namespace tervano
