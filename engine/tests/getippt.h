// SPDX-License-Identifier: GPL-3.0-or-later
// Typing into the formula box, as the box does it: each key passes the comma
// rule, lands at the caret, and the rule runs over the box with the number
// being typed left open; Enter gives the whole text to the rule.
#pragma once

#include "tervano/eingabe.h"

#include <cstddef>

namespace tervano::test {

inline Text getippt(TextView tasten) {
    Text box;
    std::size_t stelle = 0;
    for (char16_t c : tasten) {
        if (c == u',' && kommaIstDezimalpunkt(TextView(box).substr(0, stelle))) c = u'.';
        box.insert(stelle, 1, c);
        ++stelle;
        box = eingabeRegel(box, stelle, stelle);
    }
    return eingabeRegel(box);
}

} // namespace tervano::test
