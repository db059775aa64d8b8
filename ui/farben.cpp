// SPDX-License-Identifier: GPL-3.0-or-later
#include "farben.h"

#include <QAbstractButton>
#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace tervano::ui {

namespace {

// Each sRGB channel is made linear (up to 0.04045 divided by 12.92, above that the power curve)
// and then weighted, so white gives 1 and black 0.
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
    // Black on white gives (1 + 0.05) / (0 + 0.05) = 21; the 0.05 also keeps black from dividing
    // by zero.
    return (std::max(ha, hb) + 0.05) / (std::min(ha, hb) + 0.05);
}

void machLesbar(QWidget* w, const std::optional<Textfarbe>& erzwungen) {
    // Start from what the widget would inherit, so every other role keeps
    // following the colour scheme.
    const QWidget* eltern = w->parentWidget();
    QPalette p = eltern ? eltern->palette() : QApplication::palette(w);
    // With the mask cleared, only the roles set below count as the widget's own, and every other
    // role goes on being inherited.
    p.setResolveMask(0);
    if (erzwungen) {
        p.setColor(erzwungen->textRolle, erzwungen->text);
        if (kontrast(erzwungen->text, p.color(erzwungen->grundRolle)) < kMindestKontrast)
            p.setColor(erzwungen->grundRolle, erzwungen->ersatz);
    }
    for (const auto gruppe : {QPalette::Active, QPalette::Inactive}) {
        const QColor text = p.color(gruppe, QPalette::HighlightedText);
        QColor grund = p.color(gruppe, QPalette::Highlight);
        const bool heller = text.lightnessF() < 0.5;
        // The colour moves away from the text in steps of 6 %, lighter under dark text, for at
        // most 30 steps or until 4.5 is reached.
        for (int schritt = 0; schritt < 30 && kontrast(text, grund) < kMindestKontrast; ++schritt)
            grund = heller ? grund.lighter(106) : grund.darker(106);
        // Only a changed colour is set, so an untouched Highlight stays inherited.
        if (grund != p.color(gruppe, QPalette::Highlight))
            p.setColor(gruppe, QPalette::Highlight, grund);
    }
    w->setPalette(p);
}

void bleibHell(QWidget* w, const QColor& gezeichnet, const QColor& grund) {
    // An empty palette inherits everything, which undoes an earlier kHellerGrund once the scheme
    // is light again.
    w->setPalette(kontrast(gezeichnet, grund) < kMindestKontrast ? QPalette(kHellerGrund)
                                                                 : QPalette());
}

void machBildLesbar(QAbstractButton* taste) {
    const QWidget* eltern = taste->parentWidget();
    const QColor flaeche =
        (eltern ? eltern->palette() : QApplication::palette(taste)).color(QPalette::Button);
    // The pictures are outlined mostly in black.
    bleibHell(taste, Qt::black, flaeche);
}

} // namespace tervano::ui
