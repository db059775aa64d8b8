// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures at the screen's pixel density. Runs twice: with
// QT_SCALE_FACTOR=2, where the windows must show the 64 x 64 drawings, and at
// 1, where they must show the 32 x 32 ones; never smoothed, so every pixel
// of a picture keeps a colour of the 16-colour palette.
#include "fenster.h"

#include <QApplication>
#include <QImageReader>
#include <QPixmapCache>
#include <QTest>

#include <algorithm>
#include <array>

namespace {

// The classic 16-colour palette, written out here rather than taken from
// the drawing tool.
constexpr std::array<QRgb, 16> palette{
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};

bool imPalette(QRgb farbe) {
    return std::find(palette.begin(), palette.end(), farbe) != palette.end();
}

// How many opaque pixels of `bild` are not palette colours.
int fremdePixel(const QImage& bild) {
    int fremd = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb p = bild.pixel(x, y);
            fremd += qAlpha(p) != 0 && !imPalette(p);
        }
    return fremd;
}

const std::array<const char*, 10> namen{"altwert",    "berechne", "clear", "computer", "ende",
                                        "gluehbirne", "info",     "logo",  "speicher", "rechner"};

QString datei(const char* name, bool gross) {
    return QStringLiteral(":/pictures/%1%2.xpm")
        .arg(QLatin1String(name), gross ? QStringLiteral("@2x") : QString());
}

// A drawing straight from its file, as the test's own reference.
QImage zeichnung(const char* name, bool gross) {
    QImageReader leser(datei(name, gross), "xpm");
    return leser.read().convertToFormat(QImage::Format_ARGB32);
}

// Where a picture stands in a rendered area, unscaled: the place at which
// most of its opaque pixels match, how many do, and how many of the
// rendered pixels there are not palette colours.
struct Fund {
    QPoint ort;
    int gleich = -1;
    int deckend = 0;
    int fremd = 0;
};

Fund suche(const QImage& gerendert, const QRect& bereich, const QImage& bild) {
    Fund fund;
    for (int dy = 0; dy <= bereich.height() - bild.height(); ++dy)
        for (int dx = 0; dx <= bereich.width() - bild.width(); ++dx) {
            const QPoint ort = bereich.topLeft() + QPoint(dx, dy);
            int gleich = 0;
            int deckend = 0;
            for (int y = 0; y < bild.height(); ++y)
                for (int x = 0; x < bild.width(); ++x) {
                    if (qAlpha(bild.pixel(x, y)) == 0) continue;
                    ++deckend;
                    gleich += gerendert.pixel(ort + QPoint(x, y)) == bild.pixel(x, y);
                }
            if (gleich > fund.gleich) fund = {ort, gleich, deckend, 0};
        }
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (qAlpha(bild.pixel(x, y)) != 0 &&
                !imPalette(gerendert.pixel(fund.ort + QPoint(x, y))))
                ++fund.fremd;
    return fund;
}

// A control's place in a window's rendering, in device pixels.
QRect geraetePixel(const QWidget* w, const QWidget* fenster, qreal dpr) {
    const QRect r(w->mapTo(fenster, QPoint(0, 0)), w->size());
    return {(QPointF(r.topLeft()) * dpr).toPoint(), (QSizeF(r.size()) * dpr).toSize()};
}

QImage gerendert(QWidget* fenster) {
    return fenster->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class Bilder2xTest : public QObject {
    Q_OBJECT

    TestFenster f;
    QPointer<fInfo> info;
    qreal dpr = 1;
    bool gross = false;

    void pruefeUnskaliert(QWidget* fenster, const QRect& bereich, const char* name) {
        const Fund fund = suche(gerendert(fenster), bereich, zeichnung(name, gross));
        QVERIFY2(fund.fremd == 0, qPrintable(QStringLiteral("%1: %2 pixels outside the palette")
                                                 .arg(QLatin1String(name))
                                                 .arg(fund.fremd)));
        QVERIFY2(fund.gleich == fund.deckend,
                 qPrintable(QStringLiteral("%1: at best %2 of %3 pixels as drawn")
                                .arg(QLatin1String(name))
                                .arg(fund.gleich)
                                .arg(fund.deckend)));
    }

  private slots:
    void initTestCase() {
        Q_INIT_RESOURCE(pictures);
        // The run's own set-up: a scale factor of 2 must really give 2.
        dpr = qApp->devicePixelRatio();
        QVERIFY(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));
        QCOMPARE(dpr, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
        gross = dpr > 1;
        QVERIFY(f.oeffne());
        info = oeffneInfo();
        QVERIFY(info);
        QCOMPARE(f.form->devicePixelRatioF(), dpr);
        QCOMPARE(info->devicePixelRatioF(), dpr);
    }

    void cleanupTestCase() { f.schliesse(); }

    // At a ratio of 1 the large drawings are never read: both windows are
    // open and painted, and none of them is in the picture cache (where the
    // painted logo is). First, before other tests ask for large sizes.
    void atRatioOneTheLargeDrawingsAreNeverRead() {
        if (gross) QSKIP("only at a device pixel ratio of 1");
        (void)gerendert(f.form);
        (void)gerendert(info);
        QPixmap p;
        QVERIFY(QPixmapCache::find(datei("logo", false), &p));
        for (const char* name : namen)
            QVERIFY2(!QPixmapCache::find(datei(name, true), &p), name);
    }

    void everyDrawingIsSquareAndInThePalette_data() {
        QTest::addColumn<bool>("grossBild");
        for (const char* name : namen) {
            QTest::newRow(name) << false;
            QTest::newRow(qPrintable(QLatin1String(name) + QStringLiteral("@2x"))) << true;
        }
    }

    // Every drawing is square, 32 or 64 pixels, opaque or transparent, and
    // in the palette's colours.
    void everyDrawingIsSquareAndInThePalette() {
        QFETCH(bool, grossBild);
        const QByteArray name = QByteArray(QTest::currentDataTag()).replace("@2x", "");
        const QImage bild = zeichnung(name.constData(), grossBild);
        QCOMPARE(bild.size(), grossBild ? QSize(64, 64) : QSize(32, 32));
        QCOMPARE(fremdePixel(bild), 0);
    }

    // The large drawing shows the same picture: in nearly every cell of the
    // small one, its 2 x 2 pixels hold that cell's colour. Two different
    // pictures agree in far fewer.
    void largeDrawingShowsTheSamePictureAsTheSmall() {
        for (const char* name : namen) {
            const QImage klein = zeichnung(name, false);
            const QImage gross2 = zeichnung(name, true);
            int gleich = 0;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    bool da = false;
                    for (int i = 0; i < 4; ++i)
                        da |= gross2.pixel(2 * x + i % 2, 2 * y + i / 2) == klein.pixel(x, y);
                    gleich += da;
                }
            QVERIFY2(
                gleich >= 32 * 32 * 95 / 100,
                qPrintable(QStringLiteral("%1: %2 cells").arg(QLatin1String(name)).arg(gleich)));
        }
    }

    // The desktop icons are the calculator at both sizes.
    void desktopIconsAreTheCalculatorAtBothSizes() {
        const QImage png(QStringLiteral(TERVANO_ICON_PNG));
        QImage png2x(QStringLiteral(TERVANO_ICON_PNG_2X));
        // The theme's 64 x 64 icon is the double-density drawing.
        png2x.setDevicePixelRatio(2);
        QCOMPARE(png.convertToFormat(QImage::Format_ARGB32), zeichnung("rechner", false));
        QCOMPARE(png2x.convertToFormat(QImage::Format_ARGB32), zeichnung("rechner", true));
    }

    void picturesStandOnButtonsAndLabelsAsDrawn_data() {
        QTest::addColumn<QString>("fenster");
        QTest::addColumn<QString>("taste");
        QTest::addColumn<QString>("bild");
        for (const auto& [taste, bild] :
             {std::pair{"Berechne", "berechne"}, std::pair{"Clear", "clear"},
              std::pair{"Ende", "ende"}, std::pair{"AltWert", "altwert"},
              std::pair{"Command3", "info"}})
            QTest::newRow(taste) << QStringLiteral("ParserForm") << QString::fromLatin1(taste)
                                 << QString::fromLatin1(bild);
        QTest::newRow("fInfo Ende")
            << QStringLiteral("fInfo") << QStringLiteral("Ende") << QStringLiteral("ende");
        QTest::newRow("Speicher Image1") << QStringLiteral("ParserForm") << QStringLiteral("Image1")
                                         << QStringLiteral("speicher");
    }

    // Each picture on a button or label stands there pixel for pixel as
    // drawn for this density: not enlarged from the small drawing, not
    // smoothed.
    void picturesStandOnButtonsAndLabelsAsDrawn() {
        QFETCH(QString, fenster);
        QFETCH(QString, taste);
        QFETCH(QString, bild);
        QWidget* w = fenster == QStringLiteral("fInfo") ? static_cast<QWidget*>(info)
                                                        : static_cast<QWidget*>(f.form);
        const QWidget* kind = w->findChild<QWidget*>(taste);
        QVERIFY(kind);
        pruefeUnskaliert(w, geraetePixel(kind, w, dpr), bild.toLatin1().constData());
    }

    // The background logo of both windows, in the corner.
    void bothWindowsShowTheLogoInTheCorner() {
        for (QWidget* w : {static_cast<QWidget*>(f.form), static_cast<QWidget*>(info)}) {
            const QImage logo = zeichnung("logo", gross);
            const Fund fund = suche(gerendert(w), QRect(QPoint(0, 0), logo.size()), logo);
            QCOMPARE(fund.fremd, 0);
            QCOMPARE(fund.gleich, fund.deckend);
        }
    }

    // The about window's computers, stretched over their box: only palette
    // colours, or the window's background where the picture is transparent,
    // and close to the drawing enlarged pixel by pixel.
    void aboutWindowsComputersAreStretchedPixelByPixel() {
        const QLabel* image1 = kind<QLabel>(info, "Image1");
        QVERIFY(image1);
        QVERIFY(image1->hasScaledContents());
        const QRect bereich = geraetePixel(image1, info, dpr);
        const QImage bild = gerendert(info);
        const QRgb hintergrund = info->palette().color(QPalette::Window).rgb();
        const QImage soll =
            zeichnung("computer", gross)
                .scaled(bereich.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        int fremd = 0;
        int gleich = 0;
        for (int y = 0; y < bereich.height(); ++y)
            for (int x = 0; x < bereich.width(); ++x) {
                const QRgb p = bild.pixel(bereich.topLeft() + QPoint(x, y));
                fremd += !imPalette(p) && p != hintergrund;
                const QRgb s = soll.pixel(x, y);
                gleich += qAlpha(s) == 0 ? p == hintergrund : p == s;
            }
        QCOMPARE(fremd, 0);
        const int alle = bereich.width() * bereich.height();
        QVERIFY2(gleich >= alle * 97 / 100,
                 qPrintable(QStringLiteral("%1 of %2 pixels as enlarged").arg(gleich).arg(alle)));
    }

    // Icons asked for other sizes, as desktops do, are brought there pixel
    // by pixel too.
    void iconsAtOtherSizesStayInThePalette() {
        const QPushButton* t = f.taste("Berechne");
        QVERIFY(t);
        for (const int seite : {16, 24, 32, 48, 64, 96, 128}) {
            const QImage i = t->icon()
                                 .pixmap(QSize(seite, seite), 1.0)
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(i.size(), QSize(seite, seite));
            const int fremd = fremdePixel(i);
            QVERIFY2(fremd == 0, qPrintable(QStringLiteral("%1 px: %2").arg(seite).arg(fremd)));
        }
        // The window icons at this density are the drawings for it.
        for (const auto& [w, name] : {std::pair{static_cast<QWidget*>(f.form), "rechner"},
                                      std::pair{static_cast<QWidget*>(info), "gluehbirne"}})
            QCOMPARE(w->windowIcon()
                         .pixmap(QSize(32, 32), dpr)
                         .toImage()
                         .convertToFormat(QImage::Format_ARGB32),
                     zeichnung(name, gross));
    }
};

QTEST_MAIN(Bilder2xTest)
#include "pictures_test.moc"
