// The program's pictures and a few text helpers shared by both windows.
#pragma once

#include <QPixmap>
#include <QString>

#include <string_view>

namespace tervano::ui {

// One of the program's pictures, ":/pictures/<name>.xpm", read as XPM
// without probing the image plugins (which would load several libraries),
// and only the first time it is asked for.
QPixmap bild(const char* name);

inline QString qtext(std::u16string_view t) {
    return QString::fromUtf16(t.data(), static_cast<qsizetype>(t.size()));
}

} // namespace tervano::ui
