// SPDX-License-Identifier: GPL-3.0-or-later
// What reaches the formula box from a German keyboard, a paste or a drop, and
// what a double click or a copy takes out of the boxes.
#include "fenster.h"
#include "fonts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// Each character as a key that types it, whatever its code: a dead key's
// composition or AltGr+2 delivers "²" this way.
void tippe(QWidget* box, const QString& zeichen) {
    for (const QChar c : zeichen)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

enum class Weg { Tastatur, Kontextmenue, Ziehen };

// Puts `text` into `box` at its caret the way a user pastes.
void fuegeEin(QLineEdit* box, const QString& text, Weg weg) {
    switch (weg) {
    case Weg::Tastatur:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        break;
    case Weg::Kontextmenue: // what the menu's entry calls
        QGuiApplication::clipboard()->setText(text);
        box->paste();
        break;
    case Weg::Ziehen: {
        // Dragged in and dropped behind the box's text; Qt hands the drop to
        // the widget that accepted the drag.
        QMimeData daten;
        daten.setText(text);
        const QPoint hinten(box->width() - 4, box->height() / 2);
        QDragEnterEvent herein(hinten, Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &herein);
        QDropEvent fallen(hinten, Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &fallen);
        break;
    }
    }
}

// Double-clicks the middle of character `i` of the box's text, with the view
// scrolled so that it shows.
void doppelklick(QLineEdit* box, int i) {
    box->setCursorPosition(i);
    const int links = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    const int mitte = links + box->fontMetrics().horizontalAdvance(box->text().at(i)) / 2;
    QTest::mouseDClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(mitte, box->height() / 2));
}

} // namespace

class EingabeTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { tervano::ui::registriereSchriften(); }
    void init() { QVERIFY(f.oeffne()); }
    void cleanup() { f.schliesse(); }

    void typedCharactersBecomeTheFormulaLanguage_data();
    void typedCharactersBecomeTheFormulaLanguage();
    void pastedTextBecomesTheFormulaLanguage_data();
    void pastedTextBecomesTheFormulaLanguage();
    void pastedTextLandsAtTheCaret();
    void theMemoryBoxKeepsPastedTextAsItIs();
    void doubleClickSelectsTheWholeNumber_data();
    void doubleClickSelectsTheWholeNumber();
    void copyWithoutSelectionTakesTheWholeText_data();
    void copyWithoutSelectionTakesTheWholeText();

  private:
    TestFenster f;
};

void EingabeTest::typedCharactersBecomeTheFormulaLanguage_data() {
    QTest::addColumn<QString>("tasten");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("ergebnis");

    const auto zeile = [](const char16_t* tasten, const char* box, const char* ergebnis) {
        const QString t = QString::fromUtf16(tasten);
        QTest::newRow(t.toUtf8().constData())
            << t << QString::fromLatin1(box) << QString::fromLatin1(ergebnis);
    };
    zeile(u"10\u00B2", "10^2", " 100");       // dead ^ then 2, or AltGr+2
    zeile(u"(1+1)\u00B2", "(1+1)^2", " 4");   //
    zeile(u"2\u207D3)", "2^(3)", " 8");       // dead ^ then (
    zeile(u"2\u00B2\u00B3", "2^2^3", " 64");  // each superscript its own power
    zeile(u"2\u00D73\u22121", "2*3-1", " 5"); // × and the minus sign
    zeile(u"2\u00B73", "2*3", " 6");          // middle dot
    zeile(u"6:3", "6/3", " 2");               // the school sign for division
    zeile(u"6\u00F73", "6/3", " 2");          // ÷
    zeile(u"5\u20132", "5-2", " 3");          // en dash
    zeile(u"12,5*2+1", "12.5*2+1", " 26");    // the comma rule stays
    zeile(u"1.234", "1.234", " 1.234");       // typed points stay points
}

void EingabeTest::typedCharactersBecomeTheFormulaLanguage() {
    QFETCH(QString, tasten);
    QFETCH(QString, box);
    QFETCH(QString, ergebnis);
    tippe(f.text2(), tasten);
    QCOMPARE(f.text2()->text(), box);
    QCOMPARE(f.text2()->cursorPosition(), box.size());
    QTest::keyClick(f.text2(), Qt::Key_Return);
    QCOMPARE(f.meldung()->text(), QStringLiteral("ok"));
    QCOMPARE(f.text2()->text(), ergebnis);
}

void EingabeTest::pastedTextBecomesTheFormulaLanguage_data() {
    QTest::addColumn<int>("weg");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("ergebnis");

    struct Fall {
        const char16_t* text;
        const char* box;
        const char* ergebnis;
    };
    constexpr Fall kFaelle[]{
        {u"12,5*2+1", "12.5*2+1", " 26"},
        {u"2 \u00D7 3 \u2212 1", "2 * 3 - 1", " 5"},
        {u"6 \u00F7 3", "6 / 3", " 2"},
        {u"2\u00B73", "2*3", " 6"},
        {u"10\u00B2", "10^2", " 100"},
        {u"1.234,56+0,44", "1234.56+0.44", " 1235"},
        {u"1.234.567,89", "1234567.89", " 1234567.89"},
        {u"1.234", "1.234", " 1.234"}, // no comma: a decimal point
        {u"1,234.5", "1234.5", " 1234.5"},
        {u"5.432.100+1", "5432100+1", " 5432101"},
        {u"10\u207B\u00B3", "10^(-3)", " .001"}, // one exponent, not 10^-^3
        {u"2\u00B9\u2070", "2^(10)", " 1024"},
        {u"1\u00A0234,5", "1 234.5", " 1234.5"},
        {u"1\u202F234,5", "1 234.5", " 1234.5"},
        {u"1\u2009234,5", "1 234.5", " 1234.5"},
        // Several lines are one formula; the line breaks become blanks.
        {u"2*(3\r\n+4)\n", "2*(3  +4) ", " 14"},
        {u"1\t+\t2", "1 + 2", " 3"},
    };
    const std::pair<Weg, const char*> kWege[]{
        {Weg::Tastatur, "Ctrl+V"}, {Weg::Kontextmenue, "menu"}, {Weg::Ziehen, "drop"}};
    for (const auto& [weg, wie] : kWege)
        for (const Fall& fall : kFaelle) {
            const QString text = QString::fromUtf16(fall.text);
            QTest::addRow("%s %s", wie, text.toUtf8().constData())
                << int(weg) << text << QString::fromLatin1(fall.box)
                << QString::fromLatin1(fall.ergebnis);
        }
}

void EingabeTest::pastedTextBecomesTheFormulaLanguage() {
    QFETCH(int, weg);
    QFETCH(QString, text);
    QFETCH(QString, box);
    QFETCH(QString, ergebnis);
    fuegeEin(f.text2(), text, Weg(weg));
    QCOMPARE(f.text2()->text(), box);
    QTest::keyClick(f.text2(), Qt::Key_Return);
    QCOMPARE(f.meldung()->text(), QStringLiteral("ok"));
    QCOMPARE(f.text2()->text(), ergebnis);
}

void EingabeTest::pastedTextLandsAtTheCaret() {
    tippe(f.text2(), QStringLiteral("2*+1"));
    f.text2()->setCursorPosition(2);
    fuegeEin(f.text2(), QStringLiteral("1.234,5"), Weg::Tastatur);
    QCOMPARE(f.text2()->text(), QStringLiteral("2*1234.5+1"));
    QCOMPARE(f.text2()->cursorPosition(), 8);
    // And the next key goes on from there.
    tippe(f.text2(), QStringLiteral("\u00B2"));
    QCOMPARE(f.text2()->text(), QStringLiteral("2*1234.5^2+1"));
}

void EingabeTest::theMemoryBoxKeepsPastedTextAsItIs() {
    f.speicher()->setFocus();
    const QString text = QStringLiteral("1.234,5 \u00D7 2\u00B2");
    fuegeEin(f.speicher(), text, Weg::Tastatur);
    QCOMPARE(f.speicher()->text(), text);
}

void EingabeTest::doubleClickSelectsTheWholeNumber_data() {
    QTest::addColumn<bool>("speicher");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("zeichen");
    QTest::addColumn<QString>("auswahl");

    const auto zeile = [](bool speicher, const char* text, int zeichen, const char* auswahl) {
        QTest::addRow("%s: %s at %d", speicher ? "memory" : "formula", text, zeichen)
            << speicher << QString::fromLatin1(text) << zeichen << QString::fromLatin1(auswahl);
    };
    for (const bool speicher : {false, true}) {
        zeile(speicher, " .333333333333333", 5, ".333333333333333");
        zeile(speicher, " .333333333333333", 1, ".333333333333333");
        zeile(speicher, "-5", 1, "-5");
        zeile(speicher, "-5", 0, "-5");
        zeile(speicher, " 1E-05", 1, "1E-05");
        zeile(speicher, " 1E-05", 2, "1E-05");
        zeile(speicher, " 1E-05", 5, "1E-05");
        zeile(speicher, " 1.79769313486232E+308", 20, "1.79769313486232E+308");
        zeile(speicher, " 1.79769313486232E+308", 3, "1.79769313486232E+308");
    }
    // In a formula a minus after a number subtracts; after an operator it
    // is the sign.
    zeile(false, "2-5", 2, "5");
    zeile(false, "2*-5", 3, "-5");
    zeile(false, "(-2.5)", 3, "-2.5");
    zeile(false, "2E3+1", 0, "2E3");
    // Elsewhere the word, as in any box.
    zeile(false, "SIN(100)+2", 1, "SIN");
}

void EingabeTest::doubleClickSelectsTheWholeNumber() {
    QFETCH(bool, speicher);
    QFETCH(QString, text);
    QFETCH(int, zeichen);
    QFETCH(QString, auswahl);
    QLineEdit* box = speicher ? f.speicher() : f.text2();
    box->setText(text);
    doppelklick(box, zeichen);
    QCOMPARE(box->selectedText(), auswahl);
}

void EingabeTest::copyWithoutSelectionTakesTheWholeText_data() {
    QTest::addColumn<bool>("speicher");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("markiert"); // characters selected from the end
    QTest::addColumn<QString>("kopiert");

    for (const bool speicher : {false, true}) {
        const char* box = speicher ? "memory" : "formula";
        QTest::addRow("%s: result", box) << speicher << QStringLiteral(" .333333333333333") << 0
                                         << QStringLiteral(".333333333333333");
        QTest::addRow("%s: negative", box)
            << speicher << QStringLiteral("-5") << 0 << QStringLiteral("-5");
        QTest::addRow("%s: formula", box)
            << speicher << QStringLiteral("2*(3+4)") << 0 << QStringLiteral("2*(3+4)");
        QTest::addRow("%s: a selection as it is", box)
            << speicher << QStringLiteral(" 1E-05") << 3 << QStringLiteral("-05");
    }
}

void EingabeTest::copyWithoutSelectionTakesTheWholeText() {
    QFETCH(bool, speicher);
    QFETCH(QString, text);
    QFETCH(int, markiert);
    QFETCH(QString, kopiert);
    QLineEdit* box = speicher ? f.speicher() : f.text2();
    box->setFocus();
    box->setText(text);
    if (markiert > 0) box->setSelection(int(text.size()), -markiert);
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), kopiert);
    QCOMPARE(box->text(), text); // copying changes nothing
}

QTEST_MAIN(EingabeTest)
#include "typing_pasting_copying_test.moc"
