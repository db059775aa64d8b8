// SPDX-License-Identifier: GPL-3.0-or-later
// When the program ends: not while the about window is still open, and at
// once when the main window closes alone. Each case runs the real event loop
// (QApplication::exec) and records the order of what happens in it; exec
// returning is the program's end.

#include "fenster.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

class TstLifetime : public QObject {
    Q_OBJECT

    TestFenster f;
    QStringList protokoll;

    // Opens the about window the way the user does: with the info button.
    QPointer<fInfo> klickeInfo() {
        if (!f.taste("Command3")) return nullptr;
        f.klicke("Command3");
        QPointer<fInfo> w = fInfo::offen();
        if (w && !QTest::qWaitForWindowExposed(w)) return nullptr;
        return w;
    }

    // Runs the steps one after another inside the event loop, each as its own
    // event, and returns once the loop has ended.
    std::vector<std::function<void()>> schritte_;

    void naechsterSchritt() {
        if (schritte_.empty()) return;
        auto schritt = schritte_.front();
        schritte_.erase(schritte_.begin());
        schritt();
        if (!schritte_.empty()) QTimer::singleShot(0, this, &TstLifetime::naechsterSchritt);
    }

    void imEreignisLauf(std::vector<std::function<void()>> schritte) {
        schritte_ = std::move(schritte);
        QTimer::singleShot(0, this, &TstLifetime::naechsterSchritt);
        protokoll << u"Ende: %1"_s.arg(QApplication::exec());
        // Steps the loop did not reach count as a fault.
        protokoll << u"übrig: %1"_s.arg(schritte_.size());
        schritte_.clear();
    }

    QString zustand() const {
        const bool info = fInfo::offen() && fInfo::offen()->isVisible();
        const bool haupt = f.form && f.form->isVisible();
        return u"offen:%1%2"_s.arg(haupt ? u" Haupt"_s : QString(), info ? u" Info"_s : QString());
    }

    // A step that notes which windows are open, closes one of them `wie`,
    // and notes that it did.
    std::function<void()> schliesse(const QString& was, std::function<void()> wie) {
        return [this, was, wie] {
            protokoll << zustand();
            wie();
            protokoll << was + u" geschlossen"_s;
        };
    }

    std::function<void()> schliesseHaupt() {
        return schliesse(u"Haupt"_s, [this] {
            if (f.form) f.form->close();
        });
    }

  private slots:
    void initTestCase() {
        QVERIFY(QGuiApplication::quitOnLastWindowClosed());
        connect(qApp, &QGuiApplication::lastWindowClosed, this,
                [this] { protokoll << u"letztes Fenster zu"_s; });
    }

    void init() { protokoll.clear(); }

    void cleanup() {
        f.schliesse();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void atStartOnlyTheMainWindow() {
        QVERIFY(f.oeffne());
        QCOMPARE(fInfo::offen(), nullptr);
        QVERIFY(klickeInfo());
        QCOMPARE(zustand(), u"offen: Haupt Info"_s);
    }

    void aboutWindowKeepsTheProgramRunning() {
        QVERIFY(f.oeffne());
        QVERIFY(klickeInfo());
        imEreignisLauf({
            schliesseHaupt(),
            schliesse(u"Info"_s,
                      [] {
                          if (fInfo* w = fInfo::offen()) w->close();
                      }),
        });
        QCOMPARE(protokoll, QStringList({u"offen: Haupt Info"_s, u"Haupt geschlossen"_s,
                                         u"offen: Info"_s, u"letztes Fenster zu"_s,
                                         u"Info geschlossen"_s, u"Ende: 0"_s, u"übrig: 0"_s}));
    }

    void aboutClosedFirstMainWindowEndsTheProgram() {
        QVERIFY(f.oeffne());
        QVERIFY(klickeInfo());
        imEreignisLauf({
            schliesse(u"Info"_s,
                      [] {
                          if (fInfo* w = fInfo::offen())
                              QTest::mouseClick(kind<QPushButton>(w, "Ende"), Qt::LeftButton);
                      }),
            schliesseHaupt(),
        });
        QCOMPARE(protokoll, QStringList({u"offen: Haupt Info"_s, u"Info geschlossen"_s,
                                         u"offen: Haupt"_s, u"letztes Fenster zu"_s,
                                         u"Haupt geschlossen"_s, u"Ende: 0"_s, u"übrig: 0"_s}));
    }

    void mainWindowAloneEndsTheProgram() {
        QVERIFY(f.oeffne());
        imEreignisLauf({schliesseHaupt()});
        QCOMPARE(protokoll, QStringList({u"offen: Haupt"_s, u"letztes Fenster zu"_s,
                                         u"Haupt geschlossen"_s, u"Ende: 0"_s, u"übrig: 0"_s}));
    }
};

QTEST_MAIN(TstLifetime)
#include "program_end_test.moc"
