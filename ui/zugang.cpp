// SPDX-License-Identifier: GPL-3.0-or-later
#include "zugang.h"

#include "qtext.h"

#include <QAbstractItemView>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPersistentModelIndex>

#include <appidentity.h>

namespace tervano::ui {

namespace {

// Screen readers name the application after the application name, which is
// the app id here (richteAnwendungEin); they get the title instead.
class Zugangsname : public QAccessibleApplication {
  public:
    QString text(QAccessible::Text art) const override {
        if (art == QAccessible::Name) return qtext(AppIdentity.Title);
        return QAccessibleApplication::text(art);
    }
};

// The widget property that holds a role given with setzeRolle.
constexpr char kRolle[] = "tervanoZugangsrolle";

// A widget with a role of its own. Without an accessible name it is named
// by its text, as Qt names labels and buttons.
class Rollenzugang : public QAccessibleWidget {
  public:
    using QAccessibleWidget::QAccessibleWidget;
    QString text(QAccessible::Text art) const override {
        QString t = QAccessibleWidget::text(art);
        if (art == QAccessible::Name && t.isEmpty() && !widget()->isWindow())
            t = widget()->property("text").toString();
        return t;
    }
};

QAccessibleInterface* anwendungsZugang(const QString&, QObject* objekt) {
    if (objekt == qApp) return new Zugangsname;
    const QVariant rolle = objekt && objekt->isWidgetType() ? objekt->property(kRolle) : QVariant();
    if (!rolle.isValid()) return nullptr;
    return new Rollenzugang(static_cast<QWidget*>(objekt),
                            static_cast<QAccessible::Role>(rolle.toInt()));
}

class AktuellNurMitFokus : public QObject {
  public:
    explicit AktuellNurMitFokus(QAbstractItemView* ansicht) : QObject(ansicht), ansicht_(ansicht) {
        ansicht->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* beobachtet, QEvent* e) override {
        if (beobachtet != ansicht_) return false;
        if (e->type() == QEvent::FocusOut) {
            // Once the handler that moved the focus is done: it may still
            // take the current entry, as Enter on the function list does.
            QMetaObject::invokeMethod(this, &AktuellNurMitFokus::vergiss, Qt::QueuedConnection);
        } else if (e->type() == QEvent::FocusIn) {
            // Before the view's own handling, which would make the first
            // entry the current one.
            QItemSelectionModel* auswahl = ansicht_->selectionModel();
            if (auswahl && !auswahl->currentIndex().isValid() && gemerkt_.isValid())
                auswahl->setCurrentIndex(gemerkt_, QItemSelectionModel::NoUpdate);
            gemerkt_ = QPersistentModelIndex();
            // Qt reports the entry's focus before the view's own, so a
            // screen reader ends on the view and never says which entry is
            // current. Once Qt is done, the entry gets the focus again.
            QMetaObject::invokeMethod(this, &AktuellNurMitFokus::meldeEintrag,
                                      Qt::QueuedConnection);
        }
        return false;
    }

  private:
    void vergiss() {
        QItemSelectionModel* auswahl = ansicht_->selectionModel();
        if (ansicht_->hasFocus() || !auswahl || !auswahl->currentIndex().isValid()) return;
        // The selection stays as it is.
        gemerkt_ = auswahl->currentIndex();
        auswahl->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }

    void meldeEintrag() {
        const QModelIndex eintrag = ansicht_->currentIndex();
        if (!QAccessible::isActive() || !ansicht_->hasFocus() || !eintrag.isValid()) return;
        QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(ansicht_);
        QAccessibleTableInterface* tabelle = zugang ? zugang->tableInterface() : nullptr;
        QAccessibleInterface* zelle =
            tabelle ? tabelle->cellAt(eintrag.row(), eintrag.column()) : nullptr;
        if (!zelle) return;
        QAccessibleEvent fokus(ansicht_, QAccessible::Focus);
        fokus.setChild(zugang->indexOfChild(zelle));
        QAccessible::updateAccessibility(&fokus);
    }

    QAbstractItemView* ansicht_;
    QPersistentModelIndex gemerkt_;
};

} // namespace

void installiereZugang() {
    static const bool installiert = [] {
        QAccessible::installFactory(anwendungsZugang);
        return true;
    }();
    Q_UNUSED(installiert);
}

void setzeRolle(QWidget* w, QAccessible::Role rolle) {
    installiereZugang();
    w->setProperty(kRolle, int(rolle));
    // Qt makes a widget's interface the first time it reports a change of
    // the widget, perhaps while the widget was still being built. One made
    // with another role goes, so that the next question gets the new role.
    QAccessibleInterface* bisher = QAccessible::queryAccessibleInterface(w);
    if (bisher && bisher->role() != rolle)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(bisher));
}

void meldeAn(QWidget* meldung) {
    // Qt passes this on as the state "showing": the event screen readers
    // speak a notification on.
    QAccessibleEvent erschienen(meldung, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&erschienen);
}

void aktuellNurMitFokus(QAbstractItemView* ansicht) {
    new AktuellNurMitFokus(ansicht);
}

bool istEnter(const QEvent& e) {
    if (e.type() != QEvent::KeyPress) return false;
    const auto& taste = static_cast<const QKeyEvent&>(e);
    return (taste.key() == Qt::Key_Return || taste.key() == Qt::Key_Enter) && !taste.isAutoRepeat();
}

} // namespace tervano::ui
