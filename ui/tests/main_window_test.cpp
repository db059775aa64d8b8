// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: its layout as laid out in twips, the Tab order, and what
// keys, keypad, function list and commands do to the formula box.
#include "fenster.h"
#include "fonts.h"

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QScreen>
#include <QSignalSpy>

namespace {

// What the user may do while the main window is open, each a row of
// workingNeverGivesTheWindowItselfTheFocus.
enum class Arbeit {
    // After the other window, a separate QLineEdit that gets a typed x, the zurueck lambda must
    // make the main window active again within QTest's timeout.
    AnderesFenster,   // another top-level window activated, then the main window
    // Clearing the active window leaves Qt with no focus widget at all, which the row asserts
    // before returning to the main window.
    KeinFensterAktiv, // another application active: none of the program's windows is
    // This row and the next share one case; only this one clicks inside the about window at (200,
    // 150) and then its Ende button.
    InfoBenutzt,      // the about window opened, clicked into, closed
    // The about window is opened and may stay open while the main window is activated again.
    InfoDaneben,      // the about window opened, then the main window clicked
    // A single click comes first, so the following double click lands on an entry that is already
    // current, as a real user's would.
    ListeMitMaus,     // a function taken from the list by double click
    ListeMitTasten,   // Shift+Tab into the list, Down, Enter
    // The point (16, 16) must hit no child widget, so the click reaches the form itself.
    FensterGrund,     // a click on the window's own background, the logo
    // Forty Tab presses, more than the 32 stops in the tab order, so the focus goes fully round
    // and on.
    TabRundum,        // Tab once round every control
    // The only row after which the memory is expected to hold " 17" rather than "7".
    TastenUndBefehle, // keypad, memory and command buttons clicked
};

// The picture buttons, which have no caption, and their tool tips.
struct BildTaste {
    // The object name that f.taste and f.kind look the button up by.
    const char* name;
    // UTF-8 text expected both as the tool tip and as the accessible name, since these buttons
    // show no caption.
    const char* tipp;
};
// Five picture buttons, shared by the caption rows, which expect an empty caption and this tip,
// and by the icon and accessible-name check.
constexpr BildTaste kBildTasten[]{{"Berechne", "Berechne"},
                                  {"Clear", "Formel l\u00f6schen"},
                                  {"Ende", "Ende"},
                                  {"AltWert", "Alte Formel aufrufen"},
                                  {"Command3", "Info"}};

} // namespace

// Registers Arbeit with Qt's meta-type system so that QTest::addColumn<Arbeit> and QFETCH can
// carry it through QVariant.
Q_DECLARE_METATYPE(Arbeit)

class ParserFormTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs once before any test function, so every font check below finds the registered faces.
    void initTestCase();
    // Runs before each test function and each of its data rows: every row starts with a freshly
    // opened window, and a failed open fails the row.
    void init();
    // Runs after each row, so no window or typed text carries over to the next.
    void cleanup();

    // Layout.
    void controlsStandAtTheirLaidOutPlaces_data();
    void controlsStandAtTheirLaidOutPlaces();
    void controlsShowTheirCaptionsAndToolTips_data();
    void controlsShowTheirCaptionsAndToolTips();
    void controlsUseTheLaidOutFonts_data();
    void controlsUseTheLaidOutFonts();
    void windowHasItsTitleFixedSizeFlagsAndColours();
    void windowCanBeNeitherMaximisedNorResized();
    void windowIsCentredByItsOuterSize();
    void functionListShowsEveryFunctionWholeAndInOrder();
    void functionListShowsTenRowsOfOneHeight_data();
    void functionListShowsTenRowsOfOneHeight();
    void pictureButtonsHaveIconsAndAccessibleNames();
    void bottomLinesWrapPlainTextInASunkenFrame();

    // Focus.
    void tabOrderCyclesThroughEveryControlBothWays();
    void tabFromText2MovesOnAndTypesNothing();
    void focusKeepsTheCaretAndTheSelection();
    void activationGivesText2TheFocus();
    void workingNeverGivesTheWindowItselfTheFocus_data();
    void workingNeverGivesTheWindowItselfTheFocus();
    void theWindowLosingTheFocusItselfWouldCloseIt();

    // Keys and commands.
    void typingTurnsCommasIntoFullStops_data();
    void typingTurnsCommasIntoFullStops();
    void inputMethodTextIsTypedTextToo();
    void keypadKeysTypeAtTheCaret_data();
    void keypadKeysTypeAtTheCaret();
    void anIndexOutsideTheArrayTypesNothing();
    void doubleClickOnTheListTypesTheFunction();
    void enterAndTheBerechneButtonCalculate();
    void caretIsAtTheStartAfterCalculating();
    void aFaultLeavesTheFormulaAsTyped();
    void escapeClosesTheWindow();
    void endeClosesTheWindow();
    void clearEmptiesTheFormulaBox();
    void altWertRecallsTheLastFormula_data();
    void altWertRecallsTheLastFormula();
    void storeKeyPutsTheResultOrTheFaultyFormulaIntoTheMemory_data();
    void storeKeyPutsTheResultOrTheFaultyFormulaIntoTheMemory();

  private:
    // The window under test; every test reaches its controls through this object, and f.form is
    // checked for null after a close.
    TestFenster f;
};

// Fonts are registered only once, before the first init opens a window.
void ParserFormTest::initTestCase() {
    tervano::ui::registriereSchriften();
}

void ParserFormTest::init() {
    QVERIFY(f.oeffne());
}

void ParserFormTest::cleanup() {
    f.schliesse();
}

// ---------------------------------------------------------------- layout ---

void ParserFormTest::controlsStandAtTheirLaidOutPlaces_data() {
    // The row tag is the control's object name; this column names the parent whose coordinates the
    // geometry is relative to.
    QTest::addColumn<QString>("eltern");
    QTest::addColumn<int>("links");
    QTest::addColumn<int>("oben");
    QTest::addColumn<int>("breite");
    QTest::addColumn<int>("hoehe");

    // Twips as laid out; the window shows them at 15 twips to the pixel.
    const auto zeile = [](const char* name, const char* eltern, int l, int t, int w, int h) {
        // The data tag doubles as the object name looked up in the test through
        // QTest::currentDataTag.
        QTest::newRow(name) << QString::fromLatin1(eltern) << l << t << w << h;
    };
    // Worked example: 540, 120, 6150 and 345 twips are 36, 8, 410 and 23 pixels.
    zeile("Text2", "ParserForm", 540, 120, 6150, 345);
    zeile("List1", "ParserForm", 120, 700, 975, 2460);
    zeile("Frame1", "ParserForm", 1200, 600, 4850, 2415);
    zeile("Berechne", "ParserForm", 6120, 600, 600, 600);
    zeile("Clear", "ParserForm", 6120, 1275, 600, 600);
    zeile("Ende", "ParserForm", 6120, 1980, 600, 600);
    zeile("AltWert", "ParserForm", 6120, 2640, 600, 600);
    zeile("Command3", "ParserForm", 6120, 3330, 600, 600);
    zeile("P3d2_0", "ParserForm", 1200, 3120, 4840, 375);
    zeile("P3d2_1", "ParserForm", 1200, 3600, 4840, 375);
    zeile("LFormel", "ParserForm", 240, 3300, 855, 255);
    zeile("LMeldung", "ParserForm", 240, 3750, 735, 255);
    // From here on, positions are relative to Frame1, because QWidget::geometry is relative to the
    // parent widget.
    zeile("Command1_1", "Frame1", 110, 240, 495, 495);
    zeile("Command1_2", "Frame1", 630, 240, 495, 495);
    zeile("Command2_7", "Frame1", 1290, 240, 495, 495);
    zeile("Command2_8", "Frame1", 1810, 240, 495, 495);
    zeile("Command2_9", "Frame1", 2330, 240, 495, 495);
    zeile("Command1_8", "Frame1", 3000, 240, 495, 495);
    zeile("Command1_10", "Frame1", 3520, 240, 615, 495);
    zeile("Command1_11", "Frame1", 4150, 240, 495, 495);
    zeile("Command1_3", "Frame1", 110, 750, 495, 495);
    zeile("Command1_4", "Frame1", 630, 750, 495, 495);
    zeile("Command2_4", "Frame1", 1290, 750, 495, 495);
    zeile("Command2_5", "Frame1", 1810, 750, 495, 495);
    zeile("Command2_6", "Frame1", 2330, 750, 495, 495);
    zeile("Command1_5", "Frame1", 110, 1260, 495, 495);
    zeile("Command1_0", "Frame1", 630, 1260, 495, 495);
    zeile("Command2_1", "Frame1", 1290, 1260, 495, 495);
    zeile("Command2_2", "Frame1", 1810, 1260, 495, 495);
    zeile("Command2_3", "Frame1", 2330, 1260, 495, 495);
    zeile("Command1_6", "Frame1", 110, 1770, 495, 495);
    zeile("Command1_7", "Frame1", 630, 1770, 495, 495);
    // The 0 key is about twice as wide as the others: 1020 twips is 68 pixels against 33 pixels
    // for 495.
    zeile("Command2_0", "Frame1", 1290, 1770, 1020, 495);
    zeile("Command1_9", "Frame1", 2330, 1770, 495, 495);
    // Frame2 sits inside Frame1, and the last four rows are relative to Frame2.
    zeile("Frame2", "Frame1", 2880, 840, 1900, 1455);
    zeile("Image1", "Frame2", 960, 0, 480, 480);
    zeile("Speicher", "Frame2", 30, 480, 1815, 330);
    zeile("Command8_0", "Frame2", 240, 840, 735, 495);
    zeile("Command8_1", "Frame2", 1080, 840, 735, 495);
}

void ParserFormTest::controlsStandAtTheirLaidOutPlaces() {
    QFETCH(QString, eltern);
    QFETCH(int, links);
    QFETCH(int, oben);
    QFETCH(int, breite);
    QFETCH(int, hoehe);
    // Looks the control up by the row's data tag, so the tag must match the object name exactly.
    const QWidget* w = f.kind(QTest::currentDataTag());
    QVERIFY(w);
    // Checking the parent first makes the parent-relative coordinates below meaningful.
    QCOMPARE(w->parentWidget()->objectName(), eltern);
    const QRect g = w->geometry();
    // Allows up to one pixel's worth of twips. With 540, x = 36 gives 0 and 35 gives 15, both
    // passing, while 34 gives 30 and fails. With 110, both 7 (105) and 8 (120) pass.
    const auto nah = [](int pixel, int twips) { return std::abs(pixel * 15 - twips) <= 15; };
    // On failure the message shows the actual pixel value, which is easier to compare than twips.
    QVERIFY2(nah(g.x(), links), qPrintable(QString::number(g.x())));
    QVERIFY2(nah(g.y(), oben), qPrintable(QString::number(g.y())));
    QVERIFY2(nah(g.width(), breite), qPrintable(QString::number(g.width())));
    QVERIFY2(nah(g.height(), hoehe), qPrintable(QString::number(g.height())));
    // A hidden or disabled control would pass the geometry checks, so both states are asserted
    // too.
    QVERIFY(w->isVisible());
    QVERIFY(w->isEnabled());
}

void ParserFormTest::controlsShowTheirCaptionsAndToolTips_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tipp");

    // The tip defaults to empty, so a row that names no tip requires that the control has no tool
    // tip.
    const auto zeile = [](const char* name, const QString& text, const char* tipp = "") {
        QTest::newRow(name) << text << QString::fromUtf8(tipp);
    };
    // The text boxes and both bottom lines must be empty right after the window opens.
    zeile("Text2", QString());
    zeile("Speicher", QString());
    zeile("P3d2_0", QString());
    zeile("P3d2_1", QString());
    zeile("LFormel", QStringLiteral("Formel"));
    zeile("LMeldung", QStringLiteral("Meldung"));
    zeile("Frame1", QString());
    zeile("Frame2", QStringLiteral("Speicher"));
    // The list matches none of the casts in the test, so its expected text must stay empty; only
    // its tool tip is checked.
    zeile("List1", QString(), "Funktion aufrufen mit DoppelClick");
    // The pi and Rho captions both begin with a blank, and the row compares them exactly.
    zeile("Command1_0", QStringLiteral(" \u03c0"));
    zeile("Command1_1", QStringLiteral("+"));
    zeile("Command1_2", QStringLiteral("-"));
    zeile("Command1_3", QStringLiteral("*"));
    zeile("Command1_4", QStringLiteral("/"));
    zeile("Command1_5", QStringLiteral("^"));
    zeile("Command1_6", QStringLiteral("("));
    zeile("Command1_7", QStringLiteral(")"));
    zeile("Command1_8", QStringLiteral("Entf"));
    zeile("Command1_9", QStringLiteral(","));
    zeile("Command1_10", QStringLiteral(" Rho"));
    zeile("Command1_11", QStringLiteral("<--"));
    // Ten digit keys whose caption is the digit itself.
    for (int i = 0; i < 10; ++i)
        zeile(qPrintable(QStringLiteral("Command2_%1").arg(i)), QString::number(i));
    zeile("Command8_0", QStringLiteral("-> M"), "In den Speicher");
    zeile("Command8_1", QStringLiteral("M <-"), "Aus dem Speicher");
    // Picture buttons have no caption, only their tip.
    for (const BildTaste& b : kBildTasten)
        zeile(b.name, QString(), b.tipp);
}

void ParserFormTest::controlsShowTheirCaptionsAndToolTips() {
    QFETCH(QString, text);
    QFETCH(QString, tipp);
    QWidget* w = f.kind(QTest::currentDataTag());
    QVERIFY(w);
    QString gezeigt;
    // The casts are tried in this order. A widget that matches none of them leaves gezeigt empty,
    // which then has to equal the expected text.
    if (auto* e = qobject_cast<QLineEdit*>(w))
        gezeigt = e->text();
    else if (auto* l = qobject_cast<QLabel*>(w))
        gezeigt = l->text();
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        gezeigt = b->text();
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        gezeigt = g->title();
    // An exact comparison, so leading blanks and case count.
    QCOMPARE(gezeigt, text);
    // An empty expected tip requires an empty tool tip, not just any tip.
    QCOMPARE(w->toolTip(), tipp);
}

void ParserFormTest::controlsUseTheLaidOutFonts_data() {
    QTest::addColumn<QString>("familie");
    QTest::addColumn<double>("punkte");
    QTest::addColumn<bool>("fett");

    // The faces the layout names, as their stand-ins: "MS Sans Serif",
    // "System" and "Symbol" in Liberation Sans, "Fixedsys" in Liberation Mono.
    const QString fenster = QStringLiteral("Liberation Sans");
    // Same family as fenster, so rows using it differ from fenster rows only in point size.
    const QString system = fenster;
    // The form itself, not a child; the test handles this tag apart from the others.
    QTest::newRow("ParserForm") << fenster << 8.25 << true;
    QTest::newRow("Text2") << QStringLiteral("Liberation Mono") << 9.0 << false;
    QTest::newRow("List1") << system << 9.75 << true;
    for (const char* n : {"Command1_1", "Command1_2", "Command1_3", "Command1_4", "Command1_5",
                          "Command1_6", "Command1_7", "Command1_9", "Command1_11"})
        QTest::newRow(n) << system << 9.75 << true;
    // The pi key is the only control at 13.5 points.
    QTest::newRow("Command1_0") << fenster << 13.5 << true;
    // Controls that name no font show the window's.
    for (const char* n : {"Command1_8", "Command1_10", "Command2_0", "Command2_9", "Frame1",
                          "Frame2", "Speicher", "P3d2_0", "P3d2_1", "LFormel", "LMeldung"})
        QTest::newRow(n) << fenster << 8.25 << true;
    // The two memory keys use the window's family, but at 9.75 points.
    QTest::newRow("Command8_0") << fenster << 9.75 << true;
    QTest::newRow("Command8_1") << fenster << 9.75 << true;
}

void ParserFormTest::controlsUseTheLaidOutFonts() {
    QFETCH(QString, familie);
    QFETCH(double, punkte);
    QFETCH(bool, fett);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    // f.kind looks up children, so the form's own tag is turned into f.form here.
    const QWidget* w = name == u"ParserForm" ? f.form.data() : f.kind(QTest::currentDataTag());
    QVERIFY(w);
    // QWidget::font is the requested font; family, size and weight must match the row exactly.
    const QFont s = w->font();
    QCOMPARE(s.family(), familie);
    QCOMPARE(s.pointSizeF(), punkte);
    QCOMPARE(s.bold(), fett);
    // What is drawn: a stand-in of the same size and weight.
    const QFontInfo info(s);
    // QFontInfo reports the font actually matched. Its size may differ from the row by less than
    // half a point, and the failure message names the matched family.
    QVERIFY2(std::abs(info.pointSizeF() - punkte) < 0.5, qPrintable(info.family()));
    QCOMPARE(info.bold(), fett);
}

void ParserFormTest::windowHasItsTitleFixedSizeFlagsAndColours() {
    QCOMPARE(f.form->windowTitle(), titel());
    // Size, minimum and maximum are all equal, which is what makes the window fixed in size.
    QCOMPARE(f.form->size(), QSize(451, 269));
    QCOMPARE(f.form->minimumSize(), QSize(451, 269));
    QCOMPARE(f.form->maximumSize(), QSize(451, 269));
    const Qt::WindowFlags flags = f.form->windowFlags();
    // Minimise and close are offered, maximise is not.
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(!f.form->windowIcon().isNull());
    // Closing deletes the form, which the close tests rely on when they expect f.form to be null
    // after deferred deletes.
    QVERIFY(f.form->testAttribute(Qt::WA_DeleteOnClose));
    // No length limit on either text box.
    const QString lang(40000, u'1');
    f.text2()->setText(lang);
    // A shorter text here would mean the box cut off the pasted characters.
    QCOMPARE(f.text2()->text().size(), lang.size());
    f.speicher()->setText(lang);
    QCOMPARE(f.speicher()->text().size(), lang.size());
    // The formula box is fixed pitch whatever face stands in for it.
    QVERIFY(QFontInfo(f.text2()->font()).fixedPitch());
    // The pi key shows pi, not the letter p.
    const QPushButton* pi = f.taste("Command1_0");
    // U+03C0 is the Greek letter pi.
    QVERIFY(pi->text().contains(QChar(0x3c0)));
    QVERIFY(!pi->text().contains(u'p'));
    // The button's font must contain a glyph for that character, not just carry it in its text.
    QVERIFY(QFontMetrics(pi->font()).inFontUcs4(0x3c0));
    QCOMPARE(f.text2()->palette().color(QPalette::Text), QColor(0, 0, 0));
    const QLabel* formel = f.kind<QLabel>("LFormel");
    // The Formel label has blue text on a grey background, and autoFillBackground makes that
    // background actually painted.
    QCOMPARE(formel->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(formel->palette().color(QPalette::Window), QColor(192, 192, 192));
    QVERIFY(formel->autoFillBackground());
}

void ParserFormTest::windowCanBeNeitherMaximisedNorResized() {
    f.form->showMaximized();
    // Lets the maximise request go through the event loop before the state is checked.
    QCoreApplication::processEvents();
    QVERIFY(!f.form->isMaximized());
    QCOMPARE(f.form->size(), QSize(451, 269));
    // Min and max sizes are equal, so a direct resize must be ignored too.
    f.form->resize(600, 400);
    QCOMPARE(f.form->size(), QSize(451, 269));
}

void ParserFormTest::windowIsCentredByItsOuterSize() {
    // Centring is measured against the whole primary screen, using the frame geometry that
    // includes the title bar.
    const QRect bild = QGuiApplication::primaryScreen()->geometry();
    const QRect aussen = f.form->frameGeometry();
    // Twice the gap on each side, so half pixels compare exactly.
    QVERIFY(std::abs((aussen.left() - bild.left()) * 2 - (bild.width() - aussen.width())) <= 1);
    QVERIFY(std::abs((aussen.top() - bild.top()) * 2 - (bild.height() - aussen.height())) <= 1);
}

void ParserFormTest::functionListShowsEveryFunctionWholeAndInOrder() {
    // Fourteen entries in the order the list must keep, which sorting would break.
    const QStringList erwartet{
        QStringLiteral("SIN( )"), QStringLiteral("COS( )"), QStringLiteral("TAN( )"),
        QStringLiteral("ASN( )"), QStringLiteral("ACS( )"), QStringLiteral("ATN( )"),
        QStringLiteral("LOG( )"), QStringLiteral("LGN( )"), QStringLiteral("EXP( )"),
        QStringLiteral("SQR( )"), QStringLiteral("INT( )"), QStringLiteral("FRC( )"),
        QStringLiteral("ABS( )"), QStringLiteral("FAK( )")};
    QStringList eintraege;
    // Reads the entries in row order, so the comparison also checks their order.
    for (int i = 0; i < f.list1()->count(); ++i)
        eintraege << f.list1()->item(i)->text();
    QCOMPARE(eintraege, erwartet);
    // Every entry fits beside the scroll bar, shown whole, never shortened.
    const QFontMetrics fm(f.list1()->font());
    // Each entry's pixel width must fit inside the viewport, which excludes the scroll bar.
    for (const QString& e : eintraege)
        QVERIFY2(fm.horizontalAdvance(e) <= f.list1()->viewport()->width(), qPrintable(e));
    // With ElideNone, Qt never shortens an entry with an ellipsis.
    QCOMPARE(f.list1()->textElideMode(), Qt::ElideNone);
    QVERIFY(!f.list1()->isSortingEnabled());
    QCOMPARE(f.list1()->selectionMode(), QAbstractItemView::SingleSelection);
}

void ParserFormTest::functionListShowsTenRowsOfOneHeight_data() {
    // Zero means keep the font from the layout; the other rows set a new point size.
    QTest::addColumn<qreal>("punkte");
    QTest::newRow("laid-out face") << qreal(0);
    // The rows go by the list's height, not by the face's.
    QTest::newRow("larger face") << qreal(16);
    QTest::newRow("smaller face") << qreal(6);
}

void ParserFormTest::functionListShowsTenRowsOfOneHeight() {
    QFETCH(qreal, punkte);
    QListWidget* liste = f.list1();
    // Only a positive size changes the font, so the first row tests the window as opened.
    if (punkte > 0) {
        QFont schrift = liste->font();
        schrift.setPointSizeF(punkte);
        liste->setFont(schrift);
    }
    // The classic list showed ten whole rows and nothing of an eleventh.
    const int hoehe = liste->visualItemRect(liste->item(0)).height();
    for (int i = 0; i < liste->count(); ++i)
        QCOMPARE(liste->visualItemRect(liste->item(i)).height(), hoehe);
    // Worked example: rows of 16 in a viewport of 165 pass, since 160 <= 165 < 176; a viewport of
    // 176 would fail.
    const int sichtbar = liste->viewport()->height();
    QVERIFY2(10 * hoehe <= sichtbar && sichtbar < 11 * hoehe,
             qPrintable(QStringLiteral("rows of %1 in %2").arg(hoehe).arg(sichtbar)));
}

void ParserFormTest::pictureButtonsHaveIconsAndAccessibleNames() {
    for (const BildTaste& b : kBildTasten) {
        // A null button makes QVERIFY2 fail with the name before it is dereferenced.
        const QPushButton* t = f.taste(b.name);
        QVERIFY2(t, b.name);
        // Without a caption, the tool tip is all a screen reader can say.
        QCOMPARE(t->accessibleName(), QString::fromUtf8(b.tipp));
        QVERIFY2(!t->icon().isNull(), b.name);
        // Both the requested icon size and the pixmap the icon produces at that size must be 32 by
        // 32.
        QCOMPARE(t->iconSize(), QSize(32, 32));
        QCOMPARE(t->icon().pixmap(32, 32).size(), QSize(32, 32));
        // Picture buttons are Tab stops, like the captioned keys.
        QVERIFY(t->focusPolicy() & Qt::TabFocus);
    }
    const QLabel* chip = f.kind<QLabel>("Image1");
    // Image1 is a label that shows a 32 by 32 pixmap.
    QCOMPARE(chip->pixmap().size(), QSize(32, 32));
}

void ParserFormTest::bottomLinesWrapPlainTextInASunkenFrame() {
    // The two lines under the keypad showing the last formula and the message.
    for (const char* name : {"P3d2_0", "P3d2_1"}) {
        const QLabel* l = f.kind<QLabel>(name);
        QVERIFY(l->wordWrap());
        QCOMPARE(l->frameShape(), QFrame::Panel);
        QCOMPARE(l->frameShadow(), QFrame::Sunken);
        QVERIFY(l->alignment() & Qt::AlignLeft);
        // A formula is shown as typed, never read as markup.
        QCOMPARE(l->textFormat(), Qt::PlainText);
    }
}

// ----------------------------------------------------------------- focus ---

void ParserFormTest::tabOrderCyclesThroughEveryControlBothWays() {
    // 32 controls in Tab order, starting at the closing-bracket key.
    const QStringList erwartet{
        QStringLiteral("Command1_7"), QStringLiteral("Command1_6"),  QStringLiteral("Command2_0"),
        QStringLiteral("Command2_1"), QStringLiteral("Command2_2"),  QStringLiteral("Command2_3"),
        QStringLiteral("Command2_4"), QStringLiteral("Command2_5"),  QStringLiteral("Command2_6"),
        QStringLiteral("Command2_7"), QStringLiteral("Command2_8"),  QStringLiteral("Command2_9"),
        QStringLiteral("Command1_3"), QStringLiteral("Command1_5"),  QStringLiteral("Command1_9"),
        QStringLiteral("Command1_4"), QStringLiteral("Command1_2"),  QStringLiteral("Command1_1"),
        QStringLiteral("Command1_0"), QStringLiteral("List1"),       QStringLiteral("Text2"),
        QStringLiteral("Command1_8"), QStringLiteral("Command1_10"), QStringLiteral("Command1_11"),
        QStringLiteral("Ende"),       QStringLiteral("Clear"),       QStringLiteral("Berechne"),
        QStringLiteral("AltWert"),    QStringLiteral("Command3"),    QStringLiteral("Speicher"),
        QStringLiteral("Command8_1"), QStringLiteral("Command8_0")};

    // Forwards all the way round, back to the first.
    f.taste("Command1_7")->setFocus();
    QStringList vorwaerts;
    // Runs one step past the list size, so 33 names are recorded and the last must be the first
    // again: the cycle wraps.
    for (qsizetype i = 0; i <= erwartet.size(); ++i) {
        vorwaerts << f.form->focusWidget()->objectName();
        QTest::keyClick(f.form->focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(vorwaerts, erwartet + QStringList{erwartet.first()});

    // Backwards: the same cycle reversed.
    f.taste("Command1_7")->setFocus();
    QStringList rueckwaerts;
    for (qsizetype i = 0; i <= erwartet.size(); ++i) {
        // Prepending while moving backwards reverses the order. The visits Command1_7, Command8_0,
        // and so on end up as Command1_7, Command1_6, and so on, so the same expected list
        // applies.
        rueckwaerts.prepend(f.form->focusWidget()->objectName());
        QTest::keyClick(f.form->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    }
    QCOMPARE(rueckwaerts, erwartet + QStringList{erwartet.first()});
}

void ParserFormTest::tabFromText2MovesOnAndTypesNothing() {
    f.text2()->setFocus();
    QTest::keyClick(f.text2(), Qt::Key_Tab);
    // Tab from the formula box goes to the Entf key, Backtab goes to the list, and neither inserts
    // a tab character.
    QCOMPARE(f.form->focusWidget(), f.taste("Command1_8"));
    f.text2()->setFocus();
    QTest::keyClick(f.text2(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(f.form->focusWidget(), f.list1());
    // Tab moves on and types nothing.
    QCOMPARE(f.text2()->text(), QString());
}

void ParserFormTest::focusKeepsTheCaretAndTheSelection() {
    // Tab into the box: the caret stays where it was, nothing gets selected.
    f.text2()->setText(QStringLiteral("123"));
    f.text2()->setCursorPosition(1);
    f.list1()->setFocus();
    QTest::keyClick(f.list1(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.text2());
    QVERIFY(!f.text2()->hasSelectedText());
    QCOMPARE(f.text2()->cursorPosition(), 1);

    // A selection survives a round trip through the keys, caret side kept.
    f.text2()->setSelection(3, -2);
    QTest::keyClick(f.text2(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.taste("Command1_8"));
    QTest::keyClick(f.taste("Command1_8"), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), f.text2());
    QCOMPARE(f.text2()->selectedText(), QStringLiteral("23"));
    QCOMPARE(f.text2()->cursorPosition(), 1);

    // The memory box keeps its caret too.
    f.speicher()->setText(QStringLiteral("456"));
    f.speicher()->setCursorPosition(2);
    f.text2()->setFocus();
    // TabFocusReason gives the same focus reason as a Tab press.
    f.speicher()->setFocus(Qt::TabFocusReason);
    QVERIFY(!f.speicher()->hasSelectedText());
    QCOMPARE(f.speicher()->cursorPosition(), 2);
}

void ParserFormTest::activationGivesText2TheFocus() {
    // Coming back from another of the program's windows puts the focus into
    // the formula box, wherever it was before.
    f.taste("Command2_5")->setFocus();
    // A second top-level window inside this application takes the activation away from the form.
    QWidget anderes;
    anderes.show();
    QVERIFY(QTest::qWaitForWindowExposed(&anderes));
    anderes.activateWindow();
    anderes.setFocus();
    QCoreApplication::processEvents();
    QVERIFY(QApplication::activeWindow() != f.form);
    f.form->activateWindow();
    QCoreApplication::processEvents();
    // The focus was on a digit key before, yet must come back into Text2.
    QCOMPARE(QApplication::focusWidget(), f.text2());
}

void ParserFormTest::workingNeverGivesTheWindowItselfTheFocus_data() {
    QTest::addColumn<Arbeit>("arbeit");
    QTest::newRow("another window") << Arbeit::AnderesFenster;
    QTest::newRow("another application") << Arbeit::KeinFensterAktiv;
    QTest::newRow("about window used and closed") << Arbeit::InfoBenutzt;
    QTest::newRow("about window left open") << Arbeit::InfoDaneben;
    QTest::newRow("function list by mouse") << Arbeit::ListeMitMaus;
    QTest::newRow("function list by keys") << Arbeit::ListeMitTasten;
    QTest::newRow("click on the background") << Arbeit::FensterGrund;
    QTest::newRow("Tab round the window") << Arbeit::TabRundum;
    QTest::newRow("keys and commands") << Arbeit::TastenUndBefehle;
}

void ParserFormTest::workingNeverGivesTheWindowItselfTheFocus() {
    // The lost-focus handler closes the window, but only the window itself
    // can lose the focus that way. It takes none of its own: Qt hands a
    // window the focus only where none of its controls takes it.
    QFETCH(Arbeit, arbeit);
    // With NoFocus, Qt gives the form the focus only if asked directly.
    QCOMPARE(f.form->focusPolicy(), Qt::NoFocus);
    // Records every widget that gains the focus during the row.
    QList<QWidget*> fokus;
    // The lambda is tied to waechter, so it is disconnected when waechter goes out of scope at the
    // end of the test.
    const QObject waechter;
    connect(qApp, &QApplication::focusChanged, &waechter,
            [&fokus](QWidget*, QWidget* jetzt) { fokus.append(jetzt); });
    // The memory holds 7 and the formula "2*", so each row can check what it left in both.
    f.speicher()->setText(QStringLiteral("7"));
    f.text2()->setFocus();
    QTest::keyClicks(f.text2(), QStringLiteral("2*"));
    // Activates the form again and reports whether it became active within QTest's timeout.
    const auto zurueck = [this] {
        f.form->activateWindow();
        return QTest::qWaitForWindowActive(f.form);
    };

    switch (arbeit) {
    case Arbeit::AnderesFenster: {
        QLineEdit anderes;
        anderes.show();
        QVERIFY(QTest::qWaitForWindowExposed(&anderes));
        anderes.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&anderes));
        anderes.setFocus();
        QTest::keyClicks(&anderes, QStringLiteral("x"));
        QVERIFY(zurueck());
        break;
    }
    case Arbeit::KeinFensterAktiv:
        // With no active window, Qt's focus widget is null as well.
        QApplication::setActiveWindow(nullptr);
        QCOMPARE(QApplication::activeWindow(), nullptr);
        QCOMPARE(QApplication::focusWidget(), nullptr);
        QVERIFY(zurueck());
        break;
    case Arbeit::InfoBenutzt:
    case Arbeit::InfoDaneben: {
        f.klicke("Command3");
        // A QPointer turns null if the about window is deleted, so the checks below work after it
        // closes.
        QPointer<fInfo> info = fInfo::offen();
        QVERIFY(info && QTest::qWaitForWindowExposed(info));
        QVERIFY(QTest::qWaitForWindowActive(info));
        if (arbeit == Arbeit::InfoBenutzt) {
            QTest::mouseClick(info, Qt::LeftButton, {}, QPoint(200, 150));
            QTest::mouseClick(kind<QPushButton>(info, "Ende"), Qt::LeftButton);
            // After Ende, the about window may be deleted or only hidden; either passes.
            QVERIFY(!info || !info->isVisible());
        }
        QVERIFY(zurueck());
        break;
    }
    case Arbeit::ListeMitMaus: {
        f.list1()->setCurrentRow(0);
        const QPoint eintrag = f.list1()->visualItemRect(f.list1()->item(0)).center();
        QTest::mouseClick(f.list1()->viewport(), Qt::LeftButton, {}, eintrag);
        QTest::mouseDClick(f.list1()->viewport(), Qt::LeftButton, {}, eintrag);
        // The first entry goes in after "2*" as "SIN ()".
        QCOMPARE(f.text2()->text(), QStringLiteral("2*SIN ()"));
        break;
    }
    case Arbeit::ListeMitTasten:
        QTest::keyClick(f.text2(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), f.list1());
        // One step down must reach the second entry, COS.
        QTest::keyClick(f.list1(), Qt::Key_Down);
        QTest::keyClick(f.list1(), Qt::Key_Return);
        QCOMPARE(f.text2()->text(), QStringLiteral("2*COS ()"));
        break;
    case Arbeit::FensterGrund:
        QTest::mouseClick(f.form, Qt::LeftButton, {}, QPoint(16, 16));
        // Confirms afterwards that the click point has no child, so the click did hit the
        // background.
        QCOMPARE(f.form->childAt(16, 16), nullptr);
        break;
    case Arbeit::TabRundum:
        for (int i = 0; i < 40; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        break;
    case Arbeit::TastenUndBefehle:
        // 2*5+M with 7 in the memory: 17 is calculated and stored.
        for (const char* name : {"Command2_5", "Command1_1", "Command8_1", "Berechne", "Command8_0",
                                 "AltWert", "Clear"})
            f.klicke(name);
        break;
    }

    // Whatever the row did, the form must still exist and be shown.
    QVERIFY(f.form);
    QVERIFY(f.form->isVisible());
    // No focusChanged signal during the row may have named the form itself.
    QVERIFY(!fokus.contains(f.form.data()));
    QVERIFY(QApplication::focusWidget() != f.form.data());
    // Only the keypad row may change the memory, to " 17".
    QCOMPARE(f.speicher()->text(),
             arbeit == Arbeit::TastenUndBefehle ? QStringLiteral(" 17") : QStringLiteral("7"));
}

void ParserFormTest::theWindowLosingTheFocusItselfWouldCloseIt() {
    // Only a direct request gives the window the focus; nothing in the
    // program makes one. Were it to hold it, losing it ends the window as
    // the end button does.
    QTest::keyClicks(f.text2(), QStringLiteral("2+3"));
    // The pointer is kept because the box goes when the form is deleted.
    QLineEdit* box = f.text2();
    f.form->setFocus();
    // Only this direct request puts the focus on the form.
    QCOMPARE(QApplication::focusWidget(), f.form.data());
    QVERIFY(f.form->isVisible());
    // Moving the focus away from the form hides it at once and clears the typed formula.
    box->setFocus();
    QVERIFY(!f.form->isVisible());
    QCOMPARE(box->text(), QString());
    // Runs the pending deferred deletion; WA_DeleteOnClose then leaves the QPointer null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(f.form.isNull());
}

// ------------------------------------------------------ keys and commands ---

void ParserFormTest::typingTurnsCommasIntoFullStops_data() {
    QTest::addColumn<QString>("tasten");
    QTest::addColumn<QString>("text");

    // A comma after one to three digits may still separate groups: it
    // becomes the point when the number is complete.
    QTest::newRow("comma becomes full stop") << QStringLiteral("2,5+") << QStringLiteral("2.5+");
    QTest::newRow("after four digits at once")
        << QStringLiteral("1234,5") << QStringLiteral("1234.5");
    // A leading comma and two in a row turn into points too.
    QTest::newRow("every comma") << QStringLiteral(",1,,") << QStringLiteral(".1..");
    // Letters keep their case while typing; upper-casing only shows in the last-formula line after
    // a calculation.
    QTest::newRow("letters as typed") << QStringLiteral("sin(m)") << QStringLiteral("sin(m)");
}

void ParserFormTest::typingTurnsCommasIntoFullStops() {
    QFETCH(QString, tasten);
    QFETCH(QString, text);
    QTest::keyClicks(f.text2(), tasten);
    QCOMPARE(f.text2()->text(), text);
    // The caret must end after the last typed character, even where commas were replaced.
    QCOMPARE(f.text2()->cursorPosition(), text.size());
}

void ParserFormTest::inputMethodTextIsTypedTextToo() {
    // Text committed by an input method is typed text too.
    QTest::keyClicks(f.text2(), QStringLiteral("1+"));
    QInputMethodEvent eingabe;
    // Committed text arrives without any key events, yet its comma must still turn into a point.
    eingabe.setCommitString(QStringLiteral("2,5*"));
    QCoreApplication::sendEvent(f.text2(), &eingabe);
    QCOMPARE(f.text2()->text(), QStringLiteral("1+2.5*"));
    // The caret ends after the six characters of "1+2.5*".
    QCOMPARE(f.text2()->cursorPosition(), 6);
}

void ParserFormTest::keypadKeysTypeAtTheCaret_data() {
    QTest::addColumn<QString>("vorher");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("markiert"); // characters selected from the caret leftwards
    QTest::addColumn<QString>("taste");
    QTest::addColumn<QString>("nachher");
    QTest::addColumn<int>("caretNachher");

    const auto zeile = [](const char* name, const char* vorher, int caret, int markiert,
                          const char* taste, const char* nachher, int caretNachher) {
        QTest::newRow(name) << QString::fromLatin1(vorher) << caret << markiert
                            << QString::fromLatin1(taste) << QString::fromLatin1(nachher)
                            << caretNachher;
    };
    // Worked example: "12" with the caret at 1 and key 5 gives "152" with the caret at 2.
    zeile("digit at the caret", "12", 1, 0, "Command2_5", "152", 2);
    zeile("digit 0", "", 0, 0, "Command2_0", "0", 1);
    zeile("digit 9 at the end", "1", 1, 0, "Command2_9", "19", 2);
    // The caret at 2 with two characters selected leftwards selects all of "12"; plus replaces it,
    // giving "+" with the caret at 1.
    zeile("plus replaces a selection", "12", 2, 2, "Command1_1", "+", 1);
    zeile("minus", "2", 1, 0, "Command1_2", "2-", 2);
    zeile("times", "2", 1, 0, "Command1_3", "2*", 2);
    zeile("divide", "2", 1, 0, "Command1_4", "2/", 2);
    zeile("power", "2", 1, 0, "Command1_5", "2^", 2);
    zeile("opening bracket", "2", 0, 0, "Command1_6", "(2", 1);
    zeile("closing bracket", "(2", 2, 0, "Command1_7", "(2)", 3);
    zeile("comma key types a full stop", "2", 1, 0, "Command1_9", "2.", 2);
    // The pi key types the two letters PI, not the pi character, so the caret moves by 2.
    zeile("pi", "2*", 2, 0, "Command1_0", "2*PI", 4);
    // RHO is inserted at the caret, inside the text: "2" + "RHO" + "*", caret at 4.
    zeile("rho in the middle", "2*", 1, 0, "Command1_10", "2RHO*", 4);
    // Backspace at the start and delete at the end change neither text nor caret.
    zeile("backspace at the start", "12", 0, 0, "Command1_11", "12", 0);
    zeile("backspace", "123", 2, 0, "Command1_11", "13", 1);
    // "1234" with the caret at 3 and two characters selected leftwards selects "23"; backspace
    // removes it, leaving "14" with the caret at 1.
    zeile("backspace removes a selection", "1234", 3, 2, "Command1_11", "14", 1);
    zeile("delete at the end", "12", 2, 0, "Command1_8", "12", 2);
    zeile("delete", "123", 1, 0, "Command1_8", "13", 1);
    // The recall key types the letter M, not the memory's 7.
    zeile("recall key types M", "2*", 2, 0, "Command8_1", "2*M", 3);
}

void ParserFormTest::keypadKeysTypeAtTheCaret() {
    QFETCH(QString, vorher);
    QFETCH(int, caret);
    QFETCH(int, markiert);
    QFETCH(QString, taste);
    QFETCH(QString, nachher);
    QFETCH(int, caretNachher);

    f.text2()->setText(vorher);
    f.text2()->setCursorPosition(caret);
    // cursorBackward with mark = true extends the selection leftwards from the caret by the given
    // count.
    if (markiert > 0) f.text2()->cursorBackward(true, markiert);
    // A key that wrongly used the memory's value would show 7 in the formula or change this box.
    f.speicher()->setText(QStringLiteral("7"));
    f.klicke(qPrintable(taste));
    QCOMPARE(f.text2()->text(), nachher);
    QCOMPARE(f.text2()->cursorPosition(), caretNachher);
    QVERIFY(!f.text2()->hasSelectedText());
    QCOMPARE(QApplication::focusWidget(), f.text2());
    // Typing is not calculating.
    QCOMPARE(f.meldung()->text(), QString());
    QCOMPARE(f.speicher()->text(), QStringLiteral("7"));
}

// A handler called with an index its control array does not have types
// nothing (the arrays hold 12 and 10 keys).
void ParserFormTest::anIndexOutsideTheArrayTypesNothing() {
    f.text2()->setText(QStringLiteral("12"));
    f.text2()->setCursorPosition(1);
    // Includes the extremes of short: 32767 here and -32768 below.
    for (const short Index : {short(-1), short(12), short(32767)})
        f.form->Command1_Click(Index);
    for (const short Index : {short(-1), short(10), short(-32768)})
        f.form->Command2_Click(Index);
    // Neither text nor caret may change for any of those indices.
    QCOMPARE(f.text2()->text(), QStringLiteral("12"));
    QCOMPARE(f.text2()->cursorPosition(), 1);
    // The last keys of both arrays still type.
    f.form->Command1_Click(10);
    f.form->Command2_Click(9);
    QCOMPARE(f.text2()->text(), QStringLiteral("1RHO92"));
}

void ParserFormTest::doubleClickOnTheListTypesTheFunction() {
    QTest::keyClicks(f.text2(), QStringLiteral("2*"));
    f.list1()->setCurrentRow(0);
    const QRect eintrag = f.list1()->visualItemRect(f.list1()->item(0));
    // A real double click: press and release, then the second press.
    QTest::mouseClick(f.list1()->viewport(), Qt::LeftButton, {}, eintrag.center());
    QTest::mouseDClick(f.list1()->viewport(), Qt::LeftButton, {}, eintrag.center());
    QCOMPARE(f.text2()->text(), QStringLiteral("2*SIN ()"));
    // The caret at 7 stands just after "2*SIN (", between the brackets.
    QCOMPARE(f.text2()->cursorPosition(), 7);
    QCOMPARE(QApplication::focusWidget(), f.text2());

    // Enter without an argument: the bracket pair is empty.
    QTest::keyClick(f.text2(), Qt::Key_Return);
    QCOMPARE(f.meldung()->text(), QStringLiteral("Unzul\u00e4ssige Klammersetzung"));
    // A fault leaves the formula as typed.
    QCOMPARE(f.text2()->text(), QStringLiteral("2*SIN ()"));

    // 100 gon is a right angle.
    f.text2()->setCursorPosition(7);
    QTest::keyClicks(f.text2(), QStringLiteral("100"));
    QCOMPARE(f.text2()->text(), QStringLiteral("2*SIN (100)"));
    QTest::keyClick(f.text2(), Qt::Key_Return);
    QCOMPARE(f.meldung()->text(), QStringLiteral("ok"));
    // The result is written with a leading blank.
    QCOMPARE(f.text2()->text(), QStringLiteral(" 2"));
    // The last-formula line keeps the formula that was calculated, not its result.
    QCOMPARE(f.letzteFormel()->text(), QStringLiteral("2*SIN (100)"));
}

void ParserFormTest::enterAndTheBerechneButtonCalculate() {
    f.rechne(QStringLiteral("2*(3+4)"));
    QCOMPARE(f.text2()->text(), QStringLiteral(" 14"));
    QCOMPARE(f.letzteFormel()->text(), QStringLiteral("2*(3+4)"));
    QCOMPARE(f.meldung()->text(), QStringLiteral("ok"));
    QCOMPARE(QApplication::focusWidget(), f.text2());
    // The keypad's Enter does the same.
    f.text2()->setText(QStringLiteral("m*2"));
    // The memory's blanks around 12 do not stop M from being read as 12.
    f.speicher()->setText(QStringLiteral(" 12 "));
    // KeypadModifier makes this the numeric keypad's Enter.
    QTest::keyClick(f.text2(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(f.text2()->text(), QStringLiteral(" 24"));
    // M is upper-cased in the recalled line, so "m*2" appears as "M*2".
    QCOMPARE(f.letzteFormel()->text(), QStringLiteral("M*2"));
    // The button too.
    f.text2()->setText(QStringLiteral("1/4"));
    f.klicke("Berechne");
    // A result below 1 shows no zero before the point.
    QCOMPARE(f.text2()->text(), QStringLiteral(" .25"));
    QCOMPARE(QApplication::focusWidget(), f.text2());
}

void ParserFormTest::caretIsAtTheStartAfterCalculating() {
    f.rechne(QStringLiteral("2+3"));
    // After calculating, the caret is at 0 with nothing selected, so the next key goes in front of
    // the result: "1" before " 5".
    QCOMPARE(f.text2()->cursorPosition(), 0);
    QVERIFY(!f.text2()->hasSelectedText());
    QTest::keyClick(f.text2(), Qt::Key_1);
    QCOMPARE(f.text2()->text(), QStringLiteral("1 5"));
}

void ParserFormTest::aFaultLeavesTheFormulaAsTyped() {
    f.rechne(QStringLiteral("m/0"));
    // On a fault the box keeps the lower-case m, while the last-formula line shows it upper-cased.
    QCOMPARE(f.text2()->text(), QStringLiteral("m/0"));
    QCOMPARE(f.letzteFormel()->text(), QStringLiteral("M/0"));
    QCOMPARE(f.meldung()->text(), QStringLiteral("Division durch 0"));
    // Left as typed, caret where the typing left it.
    QCOMPARE(f.text2()->cursorPosition(), 3);
}

void ParserFormTest::escapeClosesTheWindow() {
    QTest::keyClicks(f.text2(), QStringLiteral("2+3"));
    // The pointer is kept because the form and its box are deleted after the close.
    QLineEdit* box = f.text2();
    QTest::keyClick(box, Qt::Key_Escape);
    QVERIFY(f.form);
    QVERIFY(!f.form->isVisible());
    QCOMPARE(box->text(), QString());
    // Escape clears the box without calculating, so the message line stays empty.
    QCOMPARE(f.meldung()->text(), QString()); // nothing was calculated
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(f.form.isNull());
}

void ParserFormTest::endeClosesTheWindow() {
    QTest::keyClicks(f.text2(), QStringLiteral("2+3"));
    QLineEdit* box = f.text2();
    f.klicke("Ende");
    QVERIFY(!f.form->isVisible());
    QCOMPARE(box->text(), QString());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(f.form.isNull());
}

void ParserFormTest::clearEmptiesTheFormulaBox() {
    QTest::keyClicks(f.text2(), QStringLiteral("2+3"));
    // The focus is first moved away to a digit key, so the check below shows that Clear puts it
    // back into Text2.
    f.taste("Command2_1")->setFocus();
    f.klicke("Clear");
    QCOMPARE(f.text2()->text(), QString());
    QCOMPARE(QApplication::focusWidget(), f.text2());
    QVERIFY(f.form->isVisible());
}

void ParserFormTest::altWertRecallsTheLastFormula_data() {
    QTest::addColumn<QString>("formel"); // calculated first, unless empty
    QTest::addColumn<QString>("zurueck");

    // With an empty formula nothing is calculated, and AltWert replaces the 77 with an empty text.
    QTest::newRow("before any calculation the line is empty") << QString() << QString();
    QTest::newRow("upper-cased, M kept") << QStringLiteral("m*2+1") << QStringLiteral("M*2+1");
    // A faulty formula is recalled as well.
    QTest::newRow("after a fault too") << QStringLiteral("(1") << QStringLiteral("(1");
}

void ParserFormTest::altWertRecallsTheLastFormula() {
    QFETCH(QString, formel);
    QFETCH(QString, zurueck);
    // Only rows with a formula calculate before recalling.
    if (!formel.isEmpty()) {
        f.rechne(formel);
    }
    f.text2()->setText(QStringLiteral("77"));
    f.klicke("AltWert");
    QCOMPARE(f.text2()->text(), zurueck);
    // The recalled formula is put in with the caret at its start and nothing selected.
    QCOMPARE(f.text2()->cursorPosition(), 0);
    QVERIFY(!f.text2()->hasSelectedText());
    QCOMPARE(QApplication::focusWidget(), f.text2());
}

void ParserFormTest::storeKeyPutsTheResultOrTheFaultyFormulaIntoTheMemory_data() {
    QTest::addColumn<QString>("formel");
    QTest::addColumn<QString>("speicher");
    QTest::addColumn<QString>("meldung");

    // The result goes into the memory with its leading blank.
    QTest::newRow("result with its blank")
        << QStringLiteral("2+3") << QStringLiteral(" 5") << QStringLiteral("ok");
    QTest::newRow("faulty formula as typed") << QStringLiteral("2+(") << QStringLiteral("2+(")
                                             << QStringLiteral("Fehlende schlie\u00dfende Klammer");
}

void ParserFormTest::storeKeyPutsTheResultOrTheFaultyFormulaIntoTheMemory() {
    QFETCH(QString, formel);
    QFETCH(QString, speicher);
    QFETCH(QString, meldung);
    QTest::keyClicks(f.text2(), formel);
    // The store key calculates as well: the formula box and the message line show the outcome, and
    // the memory gets the same text.
    f.klicke("Command8_0");
    QCOMPARE(f.speicher()->text(), speicher);
    // Its caret at the start, so a long text shows its beginning.
    QCOMPARE(f.speicher()->cursorPosition(), 0);
    QCOMPARE(f.text2()->text(), speicher);
    QCOMPARE(f.meldung()->text(), meldung);
    QCOMPARE(QApplication::focusWidget(), f.text2());

    // The memory is used where M stands.
    if (meldung == u"ok") {
        f.text2()->clear();
        f.rechne(QStringLiteral("m*2"));
        QCOMPARE(f.text2()->text(), QStringLiteral(" 10"));
    }
}

// QTEST_MAIN creates the QApplication and runs every private slot of ParserFormTest in order.
QTEST_MAIN(ParserFormTest)
#include "main_window_test.moc"
