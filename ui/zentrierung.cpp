// SPDX-License-Identifier: GPL-3.0-or-later
#include "zentrierung.h"

#include "fensterart.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace tervano::ui {

void RahmenZentrierung::zentriere(QWidget& fenster) {
    // A move would be ignored there.
    if (aufWayland()) return;
    // Screen centring takes the primary screen's full geometry; work-area centring takes the
    // window's own screen less its panels.
    const bool ganz = mitte_ == Mitte::Bildschirm;
    const QScreen* bildschirm = ganz ? QGuiApplication::primaryScreen() : fenster.screen();
    if (!bildschirm) return;
    const QRect bereich = ganz ? bildschirm->geometry() : bildschirm->availableGeometry();
    const QSize aussen = fenster.frameGeometry().size();
    constexpr float twipsJePixel = 15.0f;
    // Example: 1920 wide, frame 401 gives (28800 − 6015) / 2 = 11392.5 twips, 759.5 pixels, which
    // qRound makes 760.
    const float links =
        (float(bereich.width()) * twipsJePixel - float(aussen.width()) * twipsJePixel) / 2.0f;
    const float oben =
        (float(bereich.height()) * twipsJePixel - float(aussen.height()) * twipsJePixel) / 2.0f;
    fenster.move(bereich.x() + qRound(links / twipsJePixel),
                 bereich.y() + qRound(oben / twipsJePixel));
    // beiEreignis recentres only when the outer size differs from this.
    fuer_ = aussen;
}

void RahmenZentrierung::beiEreignis(QWidget& fenster, const QEvent& e) {
    if (!offen_ || (e.type() != QEvent::Show && e.type() != QEvent::WindowActivate)) return;
    // The first activation still gets its own size check below.
    if (e.type() == QEvent::WindowActivate) offen_ = false;
    // A maximised window is never moved.
    if (!fenster.isMaximized() && fenster.frameGeometry().size() != fuer_) zentriere(fenster);
}

} // namespace tervano::ui
