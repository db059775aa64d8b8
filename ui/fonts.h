// SPDX-License-Identifier: GPL-3.0-or-later
// Stand-ins for the classic Windows faces that the window layouts name.
#pragma once

#include <QFont>

namespace tervano::ui {

// Registers a near face of the same size and weight for "MS Sans Serif",
// "System", "Fixedsys" (fixed pitch), "Symbol" and "Times New Roman". Call
// once before the first window is created; later calls do nothing.
void registriereSchriften();

// A face as the layouts give it, in its first installed stand-in (the name
// itself if none is). Set in code because the .ui format stores whole points
// only (8.25, 9.75, 13.5 and 26.25 are not).
QFont schrift(const char* familie, qreal punkte, bool fett, bool kursiv = false);

// The main window's face, which is also the application's default.
inline QFont fensterSchrift() {
    return schrift("MS Sans Serif", 8.25, true);
}

} // namespace tervano::ui
