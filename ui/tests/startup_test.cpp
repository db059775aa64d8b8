// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start-up set-up, called as main() calls it: style, fonts,
// Qt's own texts in German, the window icon and the names the desktop knows
// the program by.

#include "anwendung.h"
#include "bilder.h"
#include "qtext.h"

#include <appidentity.h>

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QStyle>
#include <QTest>

#include <array>

using namespace Qt::StringLiterals;
using tervano::ui::qtext;

class AnwendungTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        // Nothing of it may be there before: the checks below would then
        // prove nothing.
        QVERIFY(QApplication::style()->name() != u"windows"_s);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Cancel"_s);
        char name[] = "Tervano";
        char* argv[] = {name, nullptr};
        QVERIFY(!tervano::ui::stilGewaehlt(1, argv));
        tervano::ui::richteAnwendungEin(*qApp, false);
    }

    void theClassicStyleIsSet() { QCOMPARE(QApplication::style()->name(), u"windows"_s); }

    void aStyleOnTheCommandLineIsKept() {
        char name[] = "Tervano", opt[] = "-style", wert[] = "fusion", lang[] = "--style=fusion";
        std::array<char*, 4> kurz{name, opt, wert, nullptr};
        std::array<char*, 3> lang2{name, lang, nullptr};
        QVERIFY(tervano::ui::stilGewaehlt(3, kurz.data()));
        QVERIFY(tervano::ui::stilGewaehlt(2, lang2.data()));
    }

    void theApplicationFontIsTheClassicSansFace() {
        const QFont f = QApplication::font();
        // The layout's "MS Sans Serif" as the stand-in that keeps the
        // captions' widths.
        QCOMPARE(f.family(), u"Liberation Sans"_s);
        QCOMPARE(f.pointSizeF(), 8.25);
        // The main window's face, so that no other face is loaded at start.
        QVERIFY(f.bold());
        QCOMPARE(QFontInfo(f).family(), u"Liberation Sans"_s);
    }

    void toolTipsAndMenusKeepTheRegularFace() {
        for (const char* klasse : {"QTipLabel", "QMenu"}) {
            const QFont f = QApplication::font(klasse);
            QCOMPARE(f.family(), u"Liberation Sans"_s);
            QCOMPARE(f.pointSizeF(), 8.25);
            QVERIFY2(!f.bold(), klasse);
        }
    }

    void qtsOwnTextsAreInGerman() {
        // Without the translator Qt's own buttons and the formula box's
        // context menu would silently stay English.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Abbrechen"_s);
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Copy"), u"&Kopieren"_s);
    }

    void theWindowIconIsTheCalculator() {
        const QIcon icon = QApplication::windowIcon();
        QVERIFY(!icon.isNull());
        const QImage erwartet =
            tervano::ui::bild("rechner").toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32),
                 erwartet);
    }

    void theDesktopKnowsOneName() {
        // Desktop entry, Wayland app id and X11 window class.
        const QString appId = qtext(tervano::AppIdentity.AppId);
        QVERIFY(!appId.isEmpty());
        QCOMPARE(QGuiApplication::desktopFileName(), appId);
        QCOMPARE(QCoreApplication::applicationName(), appId);
        // Screen readers still call the program by its title.
        QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(qApp);
        QVERIFY(zugang);
        QCOMPARE(zugang->text(QAccessible::Name), qtext(tervano::AppIdentity.Title));
    }
};

QTEST_MAIN(AnwendungTest)
#include "startup_test.moc"
