// Colours that the layouts force, kept readable under any colour scheme.
#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

namespace tervano::ui {

// The contrast ratio of two colours as the accessibility guidelines define
// it: 1 for equal colours up to 21 for black on white.
double kontrast(const QColor& a, const QColor& b);

// What normal text needs against its background to be read comfortably.
constexpr double kMindestKontrast = 4.5;

// Gives `w` the text colour `text` in role `textRolle`. Where the background
// it inherits in role `grundRolle` would leave that text hard to read (under
// a dark colour scheme), the background becomes `ersatz`; otherwise it stays
// the scheme's own. Call again when the application's palette changes.
void erzwingeTextfarbe(QWidget* w, QPalette::ColorRole textRolle, const QColor& text,
                       QPalette::ColorRole grundRolle, const QColor& ersatz);

} // namespace tervano::ui
