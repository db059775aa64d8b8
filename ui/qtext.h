// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's and the identity's UTF-16 texts as Qt strings.
#pragma once

#include <QString>

#include <string_view>

namespace tervano::ui {

inline QString qtext(std::u16string_view t) {
    return QString::fromUtf16(t.data(), static_cast<qsizetype>(t.size()));
}

} // namespace tervano::ui
