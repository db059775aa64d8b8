// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's and the identity's UTF-16 texts as Qt strings.
#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>
#include <string_view>

namespace tervano::ui {

inline QString qtext(std::u16string_view t) {
    return QString::fromUtf16(t.data(), static_cast<qsizetype>(t.size()));
}

// A Qt string as the engine reads it, without a copy.
inline std::u16string_view ansicht(QStringView t) {
    return {t.utf16(), static_cast<std::size_t>(t.size())};
}

} // namespace tervano::ui
