// SPDX-License-Identifier: GPL-3.0-or-later
// Both windows as clients of a Wayland compositor (run by wayland_test.sh
// under a headless weston): each is asked to maximise, as the maximise button
// of Qt's own title bar asks, and must stay open at its laid-out size; the
// main window still calculates afterwards.

#include "fenster.h"
#include "fensterart.h"

#include <QGuiApplication>
#include <QTest>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {

// Notes whether the window was told it is maximised. Installed after the
// window's own filters, so it sees the state before they act on it.
class MaximiertMelder : public QObject {
  public:
    explicit MaximiertMelder(QWidget* fenster) : QObject(fenster) {
        fenster->installEventFilter(this);
    }
    bool gemeldet = false;

  protected:
    bool eventFilter(QObject* beobachtet, QEvent* e) override {
        if (e->type() == QEvent::WindowStateChange &&
            (static_cast<QWidget*>(beobachtet)->windowState() & Qt::WindowMaximized))
            gemeldet = true;
        return false;
    }
};

// Counts the paints of a window.
class Zeichnungen : public QObject {
  public:
    explicit Zeichnungen(QWidget* fenster) : QObject(fenster) { fenster->installEventFilter(this); }
    int anzahl = 0;

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++anzahl;
        return false;
    }
};

// Two frames, one after the other. Qt draws a frame only after the
// compositor's frame callback for the one before, which a compositor sends
// for a surface it shows: the second paint proves the window is still mapped.
// A window the compositor dropped gets no callback, or loses its connection.
bool zweiBilder(QWidget* fenster) {
    auto* zaehler = new Zeichnungen(fenster);
    for (int bild = 1; bild <= 2; ++bild) {
        fenster->update();
        if (!QTest::qWaitFor([&] { return zaehler->anzahl >= bild; }, 10000)) return false;
    }
    delete zaehler;
    return fenster->isVisible();
}

} // namespace

class WaylandTest : public QObject {
    Q_OBJECT

    // What a click on the title bar's maximise button does, then the wait for
    // the compositor's answer and for the window to be on screen again. A
    // window that cannot follow the compositor ends the program here: the
    // compositor closes the connection at its next frame.
    void maximiere(QWidget* fenster, const QSize& laidOut) {
        auto* melder = new MaximiertMelder(fenster);
        fenster->windowHandle()->setWindowStates(fenster->windowHandle()->windowStates() ^
                                                 Qt::WindowMaximized);
        // The compositor did configure it maximised: the test went the
        // dangerous way.
        QVERIFY(QTest::qWaitFor([melder] { return melder->gemeldet; }, 10000));
        QVERIFY(QTest::qWaitFor(
            [fenster] { return fenster->isVisible() && fenster->windowHandle()->isExposed(); },
            10000));
        QVERIFY(!(fenster->windowState() & Qt::WindowMaximized));
        QVERIFY(!(fenster->windowHandle()->windowStates() & Qt::WindowMaximized));
        QCOMPARE(fenster->size(), laidOut);
        // Frames at that size; a refused one would end the program.
        QVERIFY(zweiBilder(fenster));
        QCOMPARE(fenster->size(), laidOut);
        delete melder;
    }

  private slots:
    void initTestCase() {
        QVERIFY2(tervano::ui::aufWayland(),
                 qPrintable(u"not on Wayland but on "_s + QGuiApplication::platformName()));
    }

    void mainWindowStaysOpenAtItsSizeWhenMaximised() {
        TestFenster f;
        QVERIFY(f.oeffne());
        // The layout's client area, 6765 x 4035 twips at 15 twips a pixel.
        const QSize laidOut(451, 269);
        QCOMPARE(f.form->size(), laidOut);
        QCOMPARE(f.form->minimumSize(), laidOut);
        QCOMPARE(f.form->maximumSize(), laidOut);
        QVERIFY(!(f.form->windowFlags() & Qt::WindowMaximizeButtonHint));

        maximiere(f.form, laidOut);
        if (QTest::currentTestFailed()) return;
        // Twice: the second request meets the window as the first left it.
        maximiere(f.form, laidOut);
        if (QTest::currentTestFailed()) return;

        // It still calculates, with what is typed into it now.
        f.text2()->setFocus();
        f.rechne(u"2*3"_s);
        QCOMPARE(f.text2()->text(), u" 6"_s);
        QCOMPARE(f.meldung()->text(), u"ok"_s);
        QCOMPARE(f.letzteFormel()->text(), u"2*3"_s);
        QVERIFY(f.form && zweiBilder(f.form));
        f.schliesse();
    }

    void aboutWindowStaysOpenAtItsSizeWhenMaximised() {
        QPointer<fInfo> info = oeffneInfo();
        QVERIFY(info);
        // The layout's client area, 5760 x 2940 twips.
        const QSize laidOut(384, 196);
        QCOMPARE(info->size(), laidOut);
        QCOMPARE(info->minimumSize(), laidOut);
        QCOMPARE(info->maximumSize(), laidOut);
        QVERIFY(!(info->windowFlags() & Qt::WindowMaximizeButtonHint));

        maximiere(info, laidOut);
        if (QTest::currentTestFailed()) return;
        QVERIFY(info);
        // Still the one about window, not a second one.
        QCOMPARE(fInfo::offen(), info.data());
        info->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!info);
    }
};

QTEST_MAIN(WaylandTest)
#include "wayland_test.moc"
