// SPDX-License-Identifier: GPL-3.0-or-later
// Centring a window by its outer size, frame and title bar included.
#pragma once

#include <QSize>

class QEvent;
class QWidget;

namespace tervano::ui {

// What a window is centred on.
enum class Mitte {
    Bildschirm,     // the whole primary screen
    Arbeitsflaeche, // what the panels leave free of the window's screen
};

// Both windows are centred the same way; only what they are centred on
// differs. A window manager frames a window only once it is on screen, so
// the outer size is known late: a window is centred before it is first
// shown, and again on showing and on its first activation whenever its
// outer size has changed since.
class RahmenZentrierung {
  public:
    explicit RahmenZentrierung(Mitte mitte) : mitte_(mitte) {}

    // Moves the window so that its outer size stands in the middle. Worked
    // out in twips as single-precision reals, halves kept, like the window's
    // other places; only the final move rounds to pixels. On Wayland, where
    // the compositor places every window itself, it does nothing.
    void zentriere(QWidget& fenster);

    // From the window's event(), after Qt's own handling.
    void beiEreignis(QWidget& fenster, const QEvent& e);

  private:
    Mitte mitte_;
    bool offen_ = true; // until the first activation the frame may still change
    QSize fuer_;        // the outer size the last centring went by
};

} // namespace tervano::ui
