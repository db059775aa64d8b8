// SPDX-License-Identifier: GPL-3.0-or-later
// Strokes on screen as wide as the faces' outlines make them, in the faces,
// sizes and weights the windows use, set up as the program sets itself up.
// A bold caption that comes out a shade thinner looks regular; that is what
// happened where Qt blended another rasteriser's grey through a gamma meant
// for Windows' own (Wine's GDI), so the test runs on the platform the program
// runs on: on Windows the real windows platform, elsewhere the offscreen one.
#include "anwendung.h"
#include "fonts.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTest>

class StrichTest : public QObject {
    Q_OBJECT

  private slots:
    void aStemShowsAsWideAsItsOutline_data();
    void aStemShowsAsWideAsItsOutline();
};

void StrichTest::aStemShowsAsWideAsItsOutline_data() {
    QTest::addColumn<QByteArray>("familie");
    QTest::addColumn<qreal>("punkte");
    QTest::addColumn<bool>("fett");
    // The keys, the list, the memory keys, the window's own face, the pi key
    // and the about window's regular line.
    QTest::newRow("System 9.75 bold") << QByteArray("System") << 9.75 << true;
    QTest::newRow("MS Sans Serif 9.75 bold") << QByteArray("MS Sans Serif") << 9.75 << true;
    QTest::newRow("MS Sans Serif 8.25 bold") << QByteArray("MS Sans Serif") << 8.25 << true;
    QTest::newRow("Symbol 13.5 bold") << QByteArray("Symbol") << 13.5 << true;
    QTest::newRow("MS Sans Serif 9.75") << QByteArray("MS Sans Serif") << 9.75 << false;
    QTest::newRow("MS Sans Serif 8.25") << QByteArray("MS Sans Serif") << 8.25 << false;
}

// A sans "I" is one upright bar: the ink across it, row by row, is the width
// of the bar's outline, whatever grey its edges get.
void StrichTest::aStemShowsAsWideAsItsOutline() {
    QFETCH(QByteArray, familie);
    QFETCH(qreal, punkte);
    QFETCH(bool, fett);
    const QFont f = tervano::ui::schrift(familie.constData(), punkte, fett);

    QPainterPath umriss;
    umriss.addText(0, 0, f, QStringLiteral("I"));
    const QRectF balken = umriss.boundingRect();
    QVERIFY2(balken.width() > 0.5 && balken.height() > 3 * balken.width(), qPrintable(f.family()));

    QImage bild(64, 64, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::white);
    const QPointF grundlinie(8, 48);
    {
        QPainter p(&bild);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(grundlinie, QStringLiteral("I"));
    }
    // The middle half of the bar's height, away from its ends.
    const int oben = qCeil(grundlinie.y() + balken.top() + balken.height() / 4);
    const int unten = qFloor(grundlinie.y() + balken.bottom() - balken.height() / 4);
    QVERIFY(unten >= oben);
    for (int y = oben; y <= unten; ++y) {
        qreal tinte = 0;
        for (int x = 0; x < bild.width(); ++x)
            tinte += (255 - qGray(bild.pixel(x, y))) / 255.0;
        QVERIFY2(qAbs(tinte - balken.width()) <= 0.3,
                 qPrintable(QStringLiteral("%1: row %2 holds %3 px of ink, the outline is %4 px")
                                .arg(f.family())
                                .arg(y)
                                .arg(tinte, 0, 'f', 2)
                                .arg(balken.width(), 0, 'f', 2)));
    }
}

int main(int argc, char* argv[]) {
    tervano::ui::waehleSchriftwerk();
    QApplication app(argc, argv);
    tervano::ui::richteAnwendungEin(app, false);
    StrichTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "stroke_widths_test.moc"
