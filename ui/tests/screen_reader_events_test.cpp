// SPDX-License-Identifier: GPL-3.0-or-later
// What Qt passes on to a screen reader, with Qt's accessibility switched on
// as it is while one runs: under a real accessibility bus
// (zugang_sitzung.sh), the events caught before they reach it. A fault in
// the message line is announced once, after the focus has come back to the
// formula box; a result is not. Windows built meanwhile keep their roles.
#include "fenster.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>

namespace {

struct Ereignis {
    QAccessible::Event typ;
    QObject* objekt;
    QString beschreibung; // of the object, when the event was sent
    QWidget* fokus;       // the control that had its window's focus then
    QString kind;         // the name of the child the event is about, if any
};

QList<Ereignis>& ereignisse() {
    static QList<Ereignis> liste;
    return liste;
}

void merke(QAccessibleEvent* e) {
    QAccessibleInterface* zugang = e->accessibleInterface();
    // Without a window manager no window becomes active, but each knows the
    // control that has its focus.
    auto* w = qobject_cast<QWidget*>(e->object());
    // For an event about a child, Qt's interface is the child's.
    QAccessibleInterface* kind = e->child() >= 0 ? zugang : nullptr;
    ereignisse().append({e->type(), e->object(),
                         zugang ? zugang->text(QAccessible::Description) : QString(),
                         w ? w->window()->focusWidget() : nullptr,
                         kind ? kind->text(QAccessible::Name) : QString()});
}

} // namespace

class AnsageTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        // Qt switches its accessibility on once it has reached the bus.
        QVERIFY(QTest::qWaitFor([] { return QAccessible::isActive(); }, 20000));
        QAccessible::installUpdateHandler(merke);
    }
    void init() {
        QVERIFY(f.oeffne());
        ereignisse().clear();
    }
    void cleanup() { f.schliesse(); }

    void onlyAFaultIsAnnounced_data();
    void onlyAFaultIsAnnounced();
    void aRefusedPasteIsAnnounced();
    void windowsBuiltMeanwhileHaveTheirRoles();
    void theListsCurrentEntryIsHeardWithTheFocus();

  private:
    TestFenster f;
};

void AnsageTest::onlyAFaultIsAnnounced_data() {
    QTest::addColumn<QString>("formel");
    QTest::addColumn<QString>("taste"); // empty: Enter in the formula box
    QTest::addColumn<QString>("meldung");

    const auto zeile = [](const char* fall, const char* formel, const char* taste,
                          const char* meldung) {
        QTest::newRow(fall) << QString::fromUtf8(formel) << QString::fromLatin1(taste)
                            << QString::fromUtf8(meldung);
    };
    zeile("1/0, Enter", "1/0", "", "Division durch 0");
    zeile("1/0, Berechne", "1/0", "Berechne", "Division durch 0");
    zeile("1/0, -> M", "1/0", "Command8_0", "Division durch 0");
    zeile("(1, Enter", "(1", "", "Fehlende schließende Klammer");
    zeile("7-2, Enter", "7-2", "", "");
    zeile("7-2, Berechne", "7-2", "Berechne", "");
    zeile("7-2, -> M", "7-2", "Command8_0", "");
}

void AnsageTest::onlyAFaultIsAnnounced() {
    QFETCH(QString, formel);
    QFETCH(QString, taste);
    QFETCH(QString, meldung);
    if (taste.isEmpty()) {
        f.rechne(formel);
    } else {
        QTest::keyClicks(f.text2(), formel);
        f.klicke(taste.toLatin1().constData());
    }
    QList<Ereignis> ansagen;
    for (const Ereignis& e : ereignisse())
        if (e.typ == QAccessible::ObjectShow && e.objekt == f.meldung()) ansagen.append(e);
    if (meldung.isEmpty()) {
        QCOMPARE(f.meldung()->text(), QStringLiteral("ok"));
        QCOMPARE(ansagen.size(), 0);
        return;
    }
    QCOMPARE(ansagen.size(), 1);
    QCOMPARE(ansagen[0].beschreibung, meldung);
    QCOMPARE(ansagen[0].fokus, static_cast<QWidget*>(f.text2()));
}

void AnsageTest::aRefusedPasteIsAnnounced() {
    // Heard as a fault is, while the focus stays in the box that refused it.
    QGuiApplication::clipboard()->setText(QStringLiteral("12\n34"));
    QTest::keyClick(f.text2(), Qt::Key_V, Qt::ControlModifier);
    QList<Ereignis> ansagen;
    for (const Ereignis& e : ereignisse())
        if (e.typ == QAccessible::ObjectShow && e.objekt == f.meldung()) ansagen.append(e);
    QCOMPARE(ansagen.size(), 1);
    QCOMPARE(ansagen[0].beschreibung,
             QStringLiteral("Einfügen abgelehnt: zwei Zahlen ohne Rechenzeichen"));
    QCOMPARE(ansagen[0].fokus, static_cast<QWidget*>(f.text2()));
    QCOMPARE(f.text2()->text(), QString());
}

void AnsageTest::windowsBuiltMeanwhileHaveTheirRoles() {
    // Qt makes a widget's interface when it first reports a change of it,
    // here already while the windows were being built.
    fInfo* info = oeffneInfo();
    QVERIFY(info);
    const auto rolle = [](QObject* o) {
        QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(o);
        return zugang ? zugang->role() : QAccessible::NoRole;
    };
    QCOMPARE(rolle(f.form), QAccessible::Window);
    QCOMPARE(rolle(f.meldung()), QAccessible::Notification);
    QCOMPARE(rolle(info), QAccessible::Dialog);
    QCOMPARE(rolle(kind<QLabel>(info, "lblVersion")), QAccessible::Paragraph);
}

void AnsageTest::theListsCurrentEntryIsHeardWithTheFocus() {
    // The last focus Qt reports is what a screen reader speaks: the entry,
    // not the bare list. Shift+Tab from the formula box reaches the list.
    QListWidget* liste = f.list1();
    // Qt reports focus only in the active window.
    QVERIFY(QTest::qWaitForWindowActive(f.form));
    const auto zuletztFokussiert = [liste] {
        QString name = QStringLiteral("(none)");
        for (const Ereignis& e : ereignisse())
            if (e.typ == QAccessible::Focus)
                name =
                    e.objekt == liste ? QStringLiteral("list: ") + e.kind : e.objekt->objectName();
        return name;
    };
    QTest::keyClick(f.text2(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(liste));
    warteBis([&] { return zuletztFokussiert() == QStringLiteral("list: SIN( )"); });
    QCOMPARE(zuletztFokussiert(), QStringLiteral("list: SIN( )"));

    // Back again after two steps down: the entry left is the one heard.
    QTest::keyClick(liste, Qt::Key_Down);
    QTest::keyClick(liste, Qt::Key_Down);
    QTest::keyClick(liste, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.text2()));
    ereignisse().clear();
    QTest::keyClick(f.text2(), Qt::Key_Backtab);
    warteBis([&] { return zuletztFokussiert() == QStringLiteral("list: TAN( )"); });
    QCOMPARE(zuletztFokussiert(), QStringLiteral("list: TAN( )"));
}

QTEST_MAIN(AnsageTest)
#include "screen_reader_events_test.moc"
