// SPDX-License-Identifier: GPL-3.0-or-later
// Centring a window by its outer size, frame and title bar included.
#pragma once

#include <QEvent>
#include <QSize>
#include <QWidget>

namespace tervano::ui {

// A window manager frames a window only once it is on screen, so the outer
// size is known late. A window is centred before it is first shown, and again
// on showing and on its first activation whenever its outer size has changed
// since.
class RahmenZentrierung {
  public:
    // After each centring, with the outer size it went by.
    void zentriert(QSize aussen) { fuer_ = aussen; }

    // From the window's event(): whether to centre it again now.
    bool erneut(const QWidget& fenster, const QEvent& e) {
        if (!offen_ || (e.type() != QEvent::Show && e.type() != QEvent::WindowActivate))
            return false;
        if (e.type() == QEvent::WindowActivate) offen_ = false;
        return !fenster.isMaximized() && fenster.frameGeometry().size() != fuer_;
    }

  private:
    bool offen_ = true; // until the first activation the frame may still change
    QSize fuer_;
};

} // namespace tervano::ui
