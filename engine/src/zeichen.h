// SPDX-License-Identifier: GPL-3.0-or-later
// Character classes shared by the number reader, the evaluator and the input
// rules.
#pragma once

namespace tervano {

inline constexpr bool istZiffer(char16_t c) {
    return c >= u'0' && c <= u'9';
}

} // namespace tervano
