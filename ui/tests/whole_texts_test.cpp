// SPDX-License-Identifier: GPL-3.0-or-later
// Every caption of the main window fits its control in the weight the layout
// asks for, and the function list shows ten whole rows with every entry
// whole: at whatever scale the test runs (QT_SCALE_FACTOR, as Qt scales a
// window on a screen of 144 or 192 dpi).
#include "anwendung.h"
#include "fenster.h"

#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

class GanzeTexteTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();
    void buttonCaptionsFitInsideTheirButtons();
    void labelsAndFrameCaptionsFit();
    void listEntriesAndRowsAreWhole();

  private:
    // The size and weight asked for are the ones drawn.
    static void drawnAsAsked(const QWidget* w) {
        const QFontInfo info(w->font());
        QVERIFY2(info.bold() == w->font().bold(), qPrintable(w->objectName()));
        QVERIFY2(std::abs(info.pointSizeF() - w->font().pointSizeF()) < 0.5,
                 qPrintable(w->objectName()));
    }

    TestFenster f;
};

void GanzeTexteTest::initTestCase() {
    // The run's platform and scale must have reached the program (under
    // Wine, too).
    QCOMPARE(QGuiApplication::platformName(),
             qEnvironmentVariable("QT_QPA_PLATFORM").section(QLatin1Char(':'), 0, 0));
    QVERIFY(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));
    QCOMPARE(qApp->devicePixelRatio(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    // Style, faces and fonts as the program sets them at start.
    tervano::ui::richteAnwendungEin(*qApp, false);
    QVERIFY(f.oeffne());
}

void GanzeTexteTest::cleanupTestCase() {
    f.schliesse();
}

void GanzeTexteTest::buttonCaptionsFitInsideTheirButtons() {
    int mitText = 0;
    for (const QPushButton* b : f.form->findChildren<QPushButton*>()) {
        if (b->text().isEmpty()) continue;
        ++mitText;
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        // Where the style draws the caption, inside the frame.
        const QRect innen = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
        const QFontMetrics fm(b->font());
        const QString was = b->objectName() + QStringLiteral(" \"") + b->text() +
                            QStringLiteral("\": %1x%2 in %3x%4")
                                .arg(fm.horizontalAdvance(b->text()))
                                .arg(fm.height())
                                .arg(innen.width())
                                .arg(innen.height());
        QVERIFY2(fm.horizontalAdvance(b->text()) <= innen.width(), qPrintable(was));
        QVERIFY2(fm.height() <= innen.height(), qPrintable(was));
        drawnAsAsked(b);
    }
    // The keypad's 22 keys and the two memory keys.
    QCOMPARE(mitText, 24);
}

void GanzeTexteTest::labelsAndFrameCaptionsFit() {
    for (const char* name : {"LFormel", "LMeldung"}) {
        const QLabel* l = f.kind<QLabel>(name);
        QVERIFY2(l && !l->text().isEmpty(), name);
        const QFontMetrics fm(l->font());
        const QRect innen = l->contentsRect();
        QVERIFY2(fm.horizontalAdvance(l->text()) <= innen.width(), name);
        QVERIFY2(fm.height() <= innen.height(), name);
        drawnAsAsked(l);
    }
    const QGroupBox* rahmen = f.kind<QGroupBox>("Frame2");
    QVERIFY(rahmen && !rahmen->title().isEmpty());
    QStyleOptionGroupBox opt;
    opt.initFrom(rahmen);
    opt.text = rahmen->title();
    opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect titel = rahmen->style()->subControlRect(QStyle::CC_GroupBox, &opt,
                                                        QStyle::SC_GroupBoxLabel, rahmen);
    QVERIFY(titel.width() >= QFontMetrics(rahmen->font()).horizontalAdvance(rahmen->title()));
    QVERIFY2(rahmen->rect().contains(titel),
             qPrintable(QStringLiteral("title at %1,%2 %3x%4 in %5x%6")
                            .arg(titel.x())
                            .arg(titel.y())
                            .arg(titel.width())
                            .arg(titel.height())
                            .arg(rahmen->width())
                            .arg(rahmen->height())));
    drawnAsAsked(rahmen);
}

void GanzeTexteTest::listEntriesAndRowsAreWhole() {
    QListWidget* liste = f.list1();
    QCOMPARE(liste->count(), 14);
    const QFontMetrics fm(liste->font());
    const QRect sicht = liste->viewport()->rect();
    for (int i = 0; i < liste->count(); ++i) {
        const QString e = liste->item(i)->text();
        QVERIFY2(fm.horizontalAdvance(e) <= sicht.width(), qPrintable(e));
    }
    // Ten rows from the top edge to the bottom edge, none cut through.
    QCOMPARE(liste->visualItemRect(liste->item(0)).top(), sicht.top());
    QCOMPARE(liste->visualItemRect(liste->item(9)).bottom(), sicht.bottom());
    QVERIFY(liste->visualItemRect(liste->item(0)).height() >= fm.height());
    drawnAsAsked(liste);
}

QTEST_MAIN(GanzeTexteTest)
#include "whole_texts_test.moc"
