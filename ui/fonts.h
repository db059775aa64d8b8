// SPDX-License-Identifier: GPL-3.0-or-later
// Stand-ins for the classic Windows faces that the window layouts name.
#pragma once

#include <QFont>
#include <QStringList>

namespace tervano::ui {

// On a system without the layouts' sans face ("MS Sans Serif"), loads the
// faces (*.ttf) in `ordner` for this program alone and returns their
// families; elsewhere, or when there are none, loads nothing. On Windows the
// program's own folder holds Liberation Sans, its stand-in on Linux, so that
// the window keeps the widths and weights it has there; a face loaded so is
// then preferred to the layout face's outline heir. Call before
// registriereSchriften().
QStringList ladeBeigelegteSchriften(const QString& ordner);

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
