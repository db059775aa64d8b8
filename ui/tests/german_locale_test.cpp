// SPDX-License-Identifier: GPL-3.0-or-later
// Under a German locale, whose decimal separator is the comma, the window
// still reads and writes numbers with a full stop.
#include "fenster.h"
#include "fonts.h"

#include <QApplication>

#include <clocale>
#include <cstring>

class DeutschTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void resultsAreWrittenWithAFullStop_data();
    void resultsAreWrittenWithAFullStop();
    void memoryIsWrittenAndReadWithAFullStop();

  private:
    TestFenster f;
};

void DeutschTest::initTestCase() {
    // QApplication has set the C library's locale from the environment.
    const char* punkt = std::localeconv()->decimal_point;
    if (std::strcmp(punkt, ",") != 0)
        QFAIL("no German locale here: setup.german_locale builds de_DE.UTF-8 into LOCPATH");
    tervano::ui::registriereSchriften();
}

void DeutschTest::init() {
    QVERIFY(f.oeffne());
}

void DeutschTest::cleanup() {
    f.schliesse();
}

void DeutschTest::resultsAreWrittenWithAFullStop_data() {
    QTest::addColumn<QString>("formel");
    QTest::addColumn<QString>("ergebnis");

    QTest::newRow("typed comma") << QStringLiteral("2,5*3") << QStringLiteral(" 7.5");
    QTest::newRow("fraction") << QStringLiteral("1/4") << QStringLiteral(" .25");
    QTest::newRow("full stop read") << QStringLiteral("0.5+1.25") << QStringLiteral(" 1.75");
    QTest::newRow("negative") << QStringLiteral("1-2.5") << QStringLiteral("-1.5");
}

void DeutschTest::resultsAreWrittenWithAFullStop() {
    QFETCH(QString, formel);
    QFETCH(QString, ergebnis);
    f.rechne(formel);
    QCOMPARE(f.meldung()->text(), QStringLiteral("ok"));
    QCOMPARE(f.text2()->text(), ergebnis);
}

void DeutschTest::memoryIsWrittenAndReadWithAFullStop() {
    QTest::keyClicks(f.text2(), QStringLiteral("1/8"));
    f.klicke("Command8_0");
    QCOMPARE(f.speicher()->text(), QStringLiteral(" .125"));
    // Read back from the memory, the point still counts.
    f.text2()->clear();
    f.rechne(QStringLiteral("m*4"));
    QCOMPARE(f.text2()->text(), QStringLiteral(" .5"));
}

QTEST_MAIN(DeutschTest)
#include "german_locale_test.moc"
