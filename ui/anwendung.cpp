// SPDX-License-Identifier: GPL-3.0-or-later
#include "anwendung.h"

#include "bilder.h"
#include "fonts.h"
#include "qtext.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QPersistentModelIndex>
#include <QTranslator>

#include <appidentity.h>

#include <cstring>

namespace tervano::ui {

namespace {

// Screen readers name the application after the application name, which is
// the app id here (see below); they get the title instead.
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

// Once for the program, whichever needs it first.
void installiereZugang() {
    static const bool installiert = [] {
        QAccessible::installFactory(anwendungsZugang);
        return true;
    }();
    Q_UNUSED(installiert);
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

bool stilGewaehlt(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsEmpty("QT_STYLE_OVERRIDE")) return true;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "-style", 6) == 0 || std::strncmp(argv[i], "--style", 7) == 0)
            return true;
    return false;
}

void richteAnwendungEin(QApplication& app, bool eigenerStil) {
    // Before the first window, so its fonts resolve to the stand-ins.
    registriereSchriften();
    // The main window's own face, so that the face of a control created
    // before it takes its window's font is one that is loaded anyway; the
    // system's default face is never loaded.
    QApplication::setFont(fensterSchrift());
    // The layout was drawn for classic controls: frame captions on the frame
    // line, plain 3-D buttons.
    if (!eigenerStil) QApplication::setStyle(QStringLiteral("Windows"));
    // Tool tips and menus keep the classic regular face, loaded only when
    // the first of them shows. After the style, which resets such fonts.
    const QFont klassisch = schrift("MS Sans Serif", 8.25, false);
    QApplication::setFont(klassisch, "QTipLabel");
    QApplication::setFont(klassisch, "QMenu");

    // Qt's own texts (the formula box's context menu, for one) in German.
    auto* qtTexte = new QTranslator(&app);
    if (qtTexte->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                      QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTexte);

    QApplication::setWindowIcon(symbol("rechner"));
    // One name for the desktop entry, the Wayland app id and the X11 window
    // class (taken from the application name), so docks match the windows
    // to their launcher.
    const QString appId = qtext(AppIdentity.AppId);
    QGuiApplication::setDesktopFileName(appId);
    QCoreApplication::setApplicationName(appId);
    installiereZugang();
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

} // namespace tervano::ui
