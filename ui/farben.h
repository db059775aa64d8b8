// SPDX-License-Identifier: GPL-3.0-or-later
// Colours that the layouts force, kept readable under any colour scheme.
#pragma once

#include <QColor>
#include <QPalette>

#include <optional>

class QAbstractButton;
class QWidget;

namespace tervano::ui {

// The contrast ratio of two colours as the accessibility guidelines define
// it: 1 for equal colours up to 21 for black on white.
double kontrast(const QColor& a, const QColor& b);

// What normal text needs against its background to be read comfortably.
constexpr double kMindestKontrast = 4.5;

// The light grey that what was laid out for a light window keeps under a
// dark colour scheme.
inline constexpr QColor kHellerGrund(239, 239, 239);

// A text colour that the layout forces on a control.
struct Textfarbe {
    QPalette::ColorRole textRolle;
    QColor text;
    QPalette::ColorRole grundRolle; // the background under that text
    QColor ersatz;                  // the background where the scheme's is too dark
};

// Gives `w` the palette it inherits, with two changes where that palette
// would leave text hard to read: a selection's background is darkened (or
// lightened) until its text stands out, and a forced text colour gets the
// background `ersatz` (as under a dark scheme). Call again when the
// application's palette changes.
void machLesbar(QWidget* w, const std::optional<Textfarbe>& erzwungen = std::nullopt);

// Keeps `w` light where what was drawn for a light window, in the colour
// `gezeichnet`, would not stand out from `grund` (a dark colour scheme): the
// palette of kHellerGrund, otherwise an empty one, which inherits everything.
void bleibHell(QWidget* w, const QColor& gezeichnet, const QColor& grund);

// Gives a picture button the palette it inherits or, under a dark scheme,
// the light face kHellerGrund: the pictures were drawn for a light face and
// are outlined mostly in black. Call again when the palette changes.
void machBildLesbar(QAbstractButton* taste);

} // namespace tervano::ui
