// SPDX-License-Identifier: GPL-3.0-or-later
// The program's pictures, shared by both windows.
#pragma once

#include <QIcon>
#include <QPixmap>

class QLabel;

namespace tervano::ui {

// One of the program's pictures, resources/pictures/<name>.xpm compiled
// into the program, read only the first time it is asked for.
QPixmap bild(const char* name);

// The picture for a device pixel ratio: above 1 the 64 x 64 drawing
// "<name>@2x.xpm" with a device pixel ratio of 2, read only when a screen of
// that density first asks for it; otherwise bild(name).
QPixmap bild(const char* name, qreal pixelVerhaeltnis);

// The picture as an icon for buttons and windows: Qt asks it for the size
// in device pixels and gets the 32 x 32 or the 64 x 64 drawing, brought to
// other sizes pixel by pixel, never smoothed.
QIcon symbol(const char* name);

// Shows the picture on a label at the label's own pixel density. A label
// with scaled contents stretches it pixel by pixel, without blending
// colours. The label keeps bild(name) as its pixmap.
void zeigeBild(QLabel* label, const char* name);

} // namespace tervano::ui
