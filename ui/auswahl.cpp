// SPDX-License-Identifier: GPL-3.0-or-later
#include "auswahl.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>

#include <optional>

namespace tervano::ui {

namespace {

// Owned by the box it watches, so it is destroyed with it; it keeps the selection from one
// FocusOut to the next FocusIn.
class AuswahlBewahrer : public QObject {
  public:
    explicit AuswahlBewahrer(QLineEdit* box) : QObject(box), box_(box) {
        box->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* beobachtet, QEvent* e) override {
        if (beobachtet != box_) return false;
        if (e->type() == QEvent::FocusOut) {
            merke();
        } else if (e->type() == QEvent::FocusIn) {
            const Qt::FocusReason grund = static_cast<QFocusEvent*>(e)->reason();
            // A click places the caret itself.
            if (grund != Qt::MouseFocusReason) stelleHer();
            // Cleared on every FocusIn, so the resent event below and any later focus find nothing
            // to restore.
            auswahl_.reset();
            // Tab, Backtab and shortcuts would make the box select everything, so the event is
            // swallowed and resent with OtherFocusReason, which passes this filter unhandled.
            if (grund == Qt::TabFocusReason || grund == Qt::BacktabFocusReason ||
                grund == Qt::ShortcutFocusReason) {
                QFocusEvent ohneAlles(QEvent::FocusIn, Qt::OtherFocusReason);
                QCoreApplication::sendEvent(box_, &ohneAlles);
                return true;
            }
        }
        return false;
    }

  private:
    struct Auswahl {
        QString text;
        int anker = 0;
        int caret = 0;
    };

    void merke() {
        auswahl_.reset();
        if (!box_->hasSelectedText()) return;
        const int start = box_->selectionStart();
        const int ende = start + int(box_->selectedText().size());
        const int caret = box_->cursorPosition();
        // The anchor is the end away from the caret: in "12345" with "234" selected leftwards,
        // start 1, ende 4 and caret 1 give anchor 4, and setSelection(4, -3) puts the caret back
        // at 1.
        auswahl_ = Auswahl{box_->text(), caret == start ? ende : start, caret};
    }

    void stelleHer() {
        // A text replaced meanwhile has no old selection.
        if (auswahl_ && auswahl_->text == box_->text())
            box_->setSelection(auswahl_->anker, auswahl_->caret - auswahl_->anker);
    }

    QLineEdit* box_;
    std::optional<Auswahl> auswahl_;
};

} // namespace

void behaeltAuswahl(QLineEdit* box) {
    new AuswahlBewahrer(box);
}

} // namespace tervano::ui
