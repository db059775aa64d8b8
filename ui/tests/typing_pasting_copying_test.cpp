// SPDX-License-Identifier: GPL-3.0-or-later
// What reaches the formula box from a German keyboard, a paste or a drop, and
// what a double click or a copy takes out of the boxes.
#include "fenster.h"
#include "fonts.h"
#include "formelzeile.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>

#include <utility>

namespace {

using tervano::ui::FormelZeile;

// Each character as a key that types it, whatever its code: a dead key's
// composition or AltGr+2 delivers "²" this way.
void tippe(QWidget* box, const QString& zeichen) {
    for (const QChar c : zeichen)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

enum class Weg { StrgV, UmschaltEinfg, Kontextmenue, Ziehen };

// Puts `text` into `box` at its caret the way a user pastes.
void fuegeEin(FormelZeile* box, const QString& text, Weg weg) {
    switch (weg) {
    case Weg::StrgV:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        break;
    case Weg::UmschaltEinfg:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Weg::Kontextmenue: {
        QGuiApplication::clipboard()->setText(text);
        QMenu* menue = box->kontextmenue();
        for (QAction* eintrag : menue->actions())
            if (eintrag->objectName() == QLatin1String("edit-paste")) eintrag->trigger();
        delete menue;
        break;
    }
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

const std::pair<Weg, QString> kWege[]{{Weg::StrgV, QStringLiteral("Ctrl+V")},
                                      {Weg::UmschaltEinfg, QStringLiteral("Shift+Insert")},
                                      {Weg::Kontextmenue, QStringLiteral("menu")},
                                      {Weg::Ziehen, QStringLiteral("drop")}};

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

    void typedTextIsReadWhenTheNumberIsComplete_data();
    void typedTextIsReadWhenTheNumberIsComplete();
    void typedEqualsPasted_data();
    void typedEqualsPasted();
    void aPasteThatCannotBeReadIsRefused_data();
    void aPasteThatCannotBeReadIsRefused();
    void pastedTextLandsAtTheCaret();
    void theMemoryBoxFollowsTheSameRule();
    void doubleClickSelectsTheWholeNumber_data();
    void doubleClickSelectsTheWholeNumber();
    void copyWithoutSelectionTakesTheWholeText_data();
    void copyWithoutSelectionTakesTheWholeText();

  private:
    FormelZeile* text2() const { return static_cast<FormelZeile*>(f.text2()); }
    FormelZeile* speicher() const { return static_cast<FormelZeile*>(f.speicher()); }
    // Enter, and the box's text and the message afterwards.
    std::pair<QString, QString> enter() const {
        QTest::keyClick(f.text2(), Qt::Key_Return);
        return {f.text2()->text(), f.meldung()->text()};
    }
    TestFenster f;
};

void EingabeTest::typedTextIsReadWhenTheNumberIsComplete_data() {
    QTest::addColumn<QString>("tasten");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("ergebnis");

    const auto zeile = [](const char16_t* tasten, const char16_t* box, const char* ergebnis) {
        const QString t = QString::fromUtf16(tasten);
        QTest::newRow(t.toUtf8().constData())
            << t << QString::fromUtf16(box) << QString::fromLatin1(ergebnis);
    };
    // While a number is typed it stays as typed: its comma may still turn
    // out to separate groups, a superscript may be followed by another.
    zeile(u"10\u00B2", u"10\u00B2", " 100");               // dead ^ then 2, or AltGr+2
    zeile(u"10\u00B2+1", u"10^2+1", " 101");               // read once the number ends
    zeile(u"2\u00B2\u00B3", u"2\u00B2\u00B3", " 8388608"); // one exponent, as pasted
    zeile(u"10\u207B\u00B3", u"10\u207B\u00B3", " .001");  // dead ^ and -, dead ^ and 3
    zeile(u"123.456,789", u"123.456,789", " 123456.789");
    zeile(u"1.234,5*2", u"1234.5*2", " 2469");
    zeile(u"1,234,567.89", u"1,234,567.89", " 1234567.89");
    zeile(u"12,5*2+1", u"12.5*2+1", " 26");
    zeile(u"1.234", u"1.234", " 1.234");       // one group alone: a decimal fraction
    zeile(u"2\u00D73\u22121", u"2*3-1", " 5"); // × and the minus sign at once
    zeile(u"6:3", u"6/3", " 2");
    zeile(u"5\u20132", u"5-2", " 3");
    zeile(u"X+1", u"X+1", " 1"); // a letter typed stays, and reads as 0
}

void EingabeTest::typedTextIsReadWhenTheNumberIsComplete() {
    QFETCH(QString, tasten);
    QFETCH(QString, box);
    QFETCH(QString, ergebnis);
    tippe(f.text2(), tasten);
    QCOMPARE(f.text2()->text(), box);
    QCOMPARE(f.text2()->cursorPosition(), box.size());
    QCOMPARE(enter(), std::pair(ergebnis, QStringLiteral("ok")));
}

void EingabeTest::typedEqualsPasted_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("ergebnis");

    struct Fall {
        const char16_t* text;
        const char16_t* box; // after a paste
        const char* ergebnis;
    };
    constexpr Fall kFaelle[]{
        {u"12,5*2+1", u"12.5*2+1", " 26"},
        {u"2 \u00D7 3 \u2212 1", u"2 * 3 - 1", " 5"},
        {u"3\u22C54\u22192", u"3*4*2", " 24"},
        {u"1\u20442+1\u22154", u"1/2+1/4", " .75"},
        {u"5\u20112\u20101", u"5-2-1", " 2"},
        {u"10\u207B\u00B3", u"10^(-3)", " .001"},
        {u"1.234,56+0,44", u"1234.56+0.44", " 1235"},
        {u"123.456,789", u"123456.789", " 123456.789"},
        {u"1,234,567.89", u"1234567.89", " 1234567.89"},
        {u"1.234.567.", u"1234567", " 1234567"},
        {u"1'234.50*2", u"1234.50*2", " 2469"},
        {u"1\u2019234.50", u"1234.50", " 1234.5"},
        {u"1\u2007234,5", u"1234.5", " 1234.5"},
        {u"\u20AC 1.234,50", u"1234.50", " 1234.5"},
        {u"12 CHF*2", u"12*2", " 24"},
        {u"\u03C0/2", u"PI/2", " 1.5707963267949"},
        {u"2\u03C0", u"2*PI", " 6.28318530717958"},
        {u"1\u200B2\u00AD3", u"123", " 123"},
    };
    for (const Fall& fall : kFaelle) {
        const QString text = QString::fromUtf16(fall.text);
        QTest::newRow(text.toUtf8().constData())
            << text << QString::fromUtf16(fall.box) << QString::fromLatin1(fall.ergebnis);
    }
}

void EingabeTest::typedEqualsPasted() {
    QFETCH(QString, text);
    QFETCH(QString, box);
    QFETCH(QString, ergebnis);
    // Every way of pasting in one window: under Wine each window costs
    // seconds.
    for (const auto& [weg, wie] : kWege) {
        f.text2()->clear();
        fuegeEin(text2(), text, weg);
        QVERIFY2(f.text2()->text() == box,
                 qPrintable(wie + (QStringLiteral(": ") + f.text2()->text())));
        const auto [nachher, meldung] = enter();
        QVERIFY2(nachher == ergebnis && meldung == u"ok",
                 qPrintable(wie + (QStringLiteral(": ") + nachher + u' ' + meldung)));
    }

    // The same characters typed one by one: once complete (as Enter makes
    // it), the same box text and the same result.
    QTest::keyClick(f.text2(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(f.text2(), Qt::Key_Backspace);
    tippe(f.text2(), text);
    text2()->schliesseAb();
    QCOMPARE(f.text2()->text(), box);
    QCOMPARE(enter(), std::pair(ergebnis, QStringLiteral("ok")));
}

void EingabeTest::aPasteThatCannotBeReadIsRefused_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("meldung");

    const std::pair<const char16_t*, const char16_t*> kFaelle[]{
        {u"1.234,50\t2.345,60", u"Einfügen abgelehnt: zwei Zahlen ohne Rechenzeichen"},
        {u"12\n34", u"Einfügen abgelehnt: zwei Zahlen ohne Rechenzeichen"},
        {u"12.03.2024", u"Einfügen abgelehnt: Zahl „12.03.2024“ unklar"},
        {u"5 %", u"Einfügen abgelehnt: „%“ kein Formelzeichen"},
        {u"L\u00E4nge", u"Einfügen abgelehnt: „ä“ (U+00E4) kein Formelzeichen"},
        {u"\u03C02", u"Einfügen abgelehnt: Zahl direkt nach π"},
    };
    for (const auto& [text, meldung] : kFaelle)
        QTest::newRow(QString::fromUtf16(text).toUtf8().constData())
            << QString::fromUtf16(text) << QString::fromUtf16(meldung);
}

void EingabeTest::aPasteThatCannotBeReadIsRefused() {
    QFETCH(QString, text);
    QFETCH(QString, meldung);
    tippe(f.text2(), QStringLiteral("7*"));
    for (const auto& [weg, wie] : kWege) {
        f.meldung()->clear();
        fuegeEin(text2(), text, weg);
        QVERIFY2(f.text2()->text() == u"7*" && f.text2()->cursorPosition() == 2,
                 qPrintable(wie + (QStringLiteral(": ") + f.text2()->text())));
        QVERIFY2(f.meldung()->text() == meldung,
                 qPrintable(wie + (QStringLiteral(": ") + f.meldung()->text())));
    }
    // On the message line's one line, whole.
    QVERIFY(f.meldung()->fontMetrics().horizontalAdvance(meldung) <=
            f.meldung()->contentsRect().width() - 2 * f.meldung()->margin());
}

void EingabeTest::pastedTextLandsAtTheCaret() {
    tippe(f.text2(), QStringLiteral("2*+1"));
    f.text2()->setCursorPosition(2);
    fuegeEin(text2(), QStringLiteral("1.234,5"), Weg::StrgV);
    QCOMPARE(f.text2()->text(), QStringLiteral("2*1234.5+1"));
    QCOMPARE(f.text2()->cursorPosition(), 8);
    // And the next key goes on from there.
    tippe(f.text2(), QStringLiteral("\u00B2"));
    QCOMPARE(enter(), std::pair(QStringLiteral(" 3047981.5"), QStringLiteral("ok")));
}

void EingabeTest::theMemoryBoxFollowsTheSameRule() {
    // Its text goes into the formula as it stands, so it is formula text too.
    speicher()->setFocus();
    tippe(speicher(), QStringLiteral("1,5"));
    f.text2()->setFocus();
    QCOMPARE(speicher()->text(), QStringLiteral("1.5"));
    tippe(f.text2(), QStringLiteral("M*2"));
    QCOMPARE(enter(), std::pair(QStringLiteral(" 3"), QStringLiteral("ok")));

    speicher()->setFocus();
    fuegeEin(speicher(), QStringLiteral("12\n34"), Weg::StrgV);
    QCOMPARE(speicher()->text(), QStringLiteral("1.5"));
    QVERIFY(f.meldung()->text().startsWith(QStringLiteral("Einfügen abgelehnt: ")));
    speicher()->clear();
    fuegeEin(speicher(), QStringLiteral("1.234,5 \u00D7 2\u00B2"), Weg::StrgV);
    QCOMPARE(speicher()->text(), QStringLiteral("1234.5 * 2^2"));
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
