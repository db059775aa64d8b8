// SPDX-License-Identifier: GPL-3.0-or-later
#include "fensterart.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

namespace tervano::ui {

namespace {

// A window of fixed size is never maximised; some window managers maximise
// all the same on a double click on the title bar, and some compositors on
// their own. On most window systems the state is simply taken back.
//
// Where a Wayland compositor draws no title bar, Qt draws its own, and that
// one offers maximise whatever the window's flags and size limits say. A
// click on it asks the compositor to maximise; the compositor then
// configures the window at the size of the screen, and the protocol wants
// exactly that size in the next frame. A window of fixed size would keep its
// size, and the compositor would end the connection, and with it the
// program. Qt hands the maximised state to the window right after
// acknowledging it, before it draws the next frame. Taking the surface down
// at that moment and mapping the window afresh, unmaximised, leaves no frame
// for the compositor to refuse; the widgets, their texts and the memory stay
// as they are.
class UnmaximiertHalter : public QObject {
  public:
    explicit UnmaximiertHalter(QWidget* fenster) : QObject(fenster), fenster_(fenster) {
        fenster->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* beobachtet, QEvent* e) override {
        if (beobachtet != fenster_ || e->type() != QEvent::WindowStateChange ||
            !(fenster_->windowState() & Qt::WindowMaximized))
            return false;
        const Qt::WindowStates ohne = fenster_->windowState() & ~Qt::WindowMaximized;
        if (!aufWayland()) {
            // The change goes on to the window all the same: Qt handles it
            // there, as it handles the one back.
            fenster_->setWindowState(ohne);
            return false;
        }
        fenster_->hide();
        fenster_->setWindowState(ohne);
        fenster_->show();
        return true;
    }

  private:
    QWidget* fenster_;
};

} // namespace

bool aufWayland() {
    // "wayland" or "wayland-egl".
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void bleibtUnmaximiert(QWidget* fenster) {
    if (fenster) new UnmaximiertHalter(fenster);
}

} // namespace tervano::ui
