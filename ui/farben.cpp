#include "farben.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace tervano::ui {

namespace {

double relativeHelligkeit(const QColor& c) {
    auto linear = [](double kanal) {
        return kanal <= 0.04045 ? kanal / 12.92 : std::pow((kanal + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

} // namespace

double kontrast(const QColor& a, const QColor& b) {
    const double ha = relativeHelligkeit(a);
    const double hb = relativeHelligkeit(b);
    return (std::max(ha, hb) + 0.05) / (std::min(ha, hb) + 0.05);
}

void erzwingeTextfarbe(QWidget* w, QPalette::ColorRole textRolle, const QColor& text,
                       QPalette::ColorRole grundRolle, const QColor& ersatz) {
    // Start from what the widget would inherit, so every other role keeps
    // following the colour scheme.
    const QWidget* eltern = w->parentWidget();
    QPalette p = eltern ? eltern->palette() : QApplication::palette(w);
    p.setResolveMask(0);
    p.setColor(textRolle, text);
    if (kontrast(text, p.color(grundRolle)) < kMindestKontrast) p.setColor(grundRolle, ersatz);
    w->setPalette(p);
}

} // namespace tervano::ui
