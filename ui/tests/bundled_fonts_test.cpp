// SPDX-License-Identifier: GPL-3.0-or-later
// The faces that go with the program: loaded from a folder where the
// layout's sans face is missing (as it is here and under Wine), font files
// only, and then drawn in the weights the layout asks for.
#include "fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QTest>

class BeigelegteSchriftenTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void aFolderWithoutFontFilesLoadsNothing_data();
    void aFolderWithoutFontFilesLoadsNothing();
    void theProgramsFacesAreLoadedInBothWeights();

  private:
    // The files the program is installed with (see ui/CMakeLists.txt).
    static QString quelle(const char* datei) {
        return QStringLiteral(TERVANO_TEST_LIBERATION_DIR "/") + QString::fromLatin1(datei);
    }
};

void BeigelegteSchriftenTest::initTestCase() {
    // Otherwise nothing would be loaded, whatever the folder holds.
    QVERIFY(!QFontDatabase::families().contains(QStringLiteral("MS Sans Serif")));
    QVERIFY2(QFile::exists(quelle("LiberationSans-Regular.ttf")), TERVANO_TEST_LIBERATION_DIR);
}

void BeigelegteSchriftenTest::aFolderWithoutFontFilesLoadsNothing_data() {
    QTest::addColumn<QString>("datei"); // written into the folder, if any
    QTest::addColumn<QByteArray>("inhalt");
    QTest::newRow("no folder") << QString() << QByteArray();
    QTest::newRow("empty folder") << QStringLiteral("-") << QByteArray();
    QTest::newRow("not a font") << QStringLiteral("kaputt.ttf")
                                << QByteArray("no TrueType data here\n");
    QFile echt(quelle("LiberationSans-Regular.ttf"));
    QVERIFY(echt.open(QIODevice::ReadOnly));
    QTest::newRow("a font under another name")
        << QStringLiteral("LiberationSans-Regular.ttx") << echt.readAll();
}

void BeigelegteSchriftenTest::aFolderWithoutFontFilesLoadsNothing() {
    QFETCH(QString, datei);
    QFETCH(QByteArray, inhalt);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString ordner = dir.path();
    if (datei.isEmpty()) {
        ordner += QStringLiteral("/fehlt");
    } else if (datei != u"-") {
        QFile f(dir.filePath(datei));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(inhalt), inhalt.size());
    }
    QCOMPARE(tervano::ui::ladeBeigelegteSchriften(ordner), QStringList());
}

void BeigelegteSchriftenTest::theProgramsFacesAreLoadedInBothWeights() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const char* datei : {"LiberationSans-Bold.ttf", "LiberationSans-Regular.ttf"})
        QVERIFY(QFile::copy(quelle(datei), dir.filePath(QString::fromLatin1(datei))));
    QCOMPARE(tervano::ui::ladeBeigelegteSchriften(dir.path()),
             QStringList{QStringLiteral("Liberation Sans")});
    const QStringList stile = QFontDatabase::styles(QStringLiteral("Liberation Sans"));
    QVERIFY2(stile.contains(QStringLiteral("Regular")), qPrintable(stile.join(u',')));
    QVERIFY2(stile.contains(QStringLiteral("Bold")), qPrintable(stile.join(u',')));

    // The layout's face, as the main window asks for it, bold and not.
    tervano::ui::registriereSchriften();
    for (const bool fett : {true, false}) {
        const QFontInfo info(tervano::ui::schrift("MS Sans Serif", 8.25, fett));
        QCOMPARE(info.family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(info.bold(), fett);
    }
}

QTEST_MAIN(BeigelegteSchriftenTest)
#include "bundled_fonts_test.moc"
