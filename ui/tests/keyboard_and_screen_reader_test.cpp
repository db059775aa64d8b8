// SPDX-License-Identifier: GPL-3.0-or-later
// The main window used from the keyboard alone and through a screen reader's
// eyes: Enter on buttons and on the function list, accessible names, text
// direction, whole list rows, and boxes holding very long texts.
#include "fenster.h"
#include "fonts.h"
#include "formelzeile.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QStyleHints>

namespace {

// Presses Tab `anzahl` times, or Backtab -`anzahl` times, each time at the
// widget that has the focus.
void tabs(int anzahl) {
    const Qt::Key taste = anzahl < 0 ? Qt::Key_Backtab : Qt::Key_Tab;
    for (int i = 0; i < std::abs(anzahl); ++i)
        QTest::keyClick(QApplication::focusWidget(), taste);
}

// The leftmost and rightmost columns in `bild` that hold a pixel clearly
// unlike the background colour `grund`, or {-1, -1}.
std::pair<int, int> tinte(const QImage& bild, const QColor& grund) {
    const auto weit = [&](const QColor& c) {
        return std::abs(c.red() - grund.red()) + std::abs(c.green() - grund.green()) +
                   std::abs(c.blue() - grund.blue()) >
               150;
    };
    int links = -1;
    int rechts = -1;
    for (int x = 0; x < bild.width(); ++x)
        for (int y = 0; y < bild.height(); ++y)
            if (weit(bild.pixelColor(x, y))) {
                if (links < 0) links = x;
                rechts = x;
                break;
            }
    return {links, rechts};
}

// Every control under `wurzel` that the Tab key visits, with its accessible
// name as a screen reader gets it from Qt's accessibility tree.
void sammleNamen(QAccessibleInterface* knoten, QList<std::pair<QString, QString>>& namen) {
    if (!knoten) return;
    const auto* w = qobject_cast<const QWidget*>(knoten->object());
    if (w && (w->focusPolicy() & Qt::TabFocus))
        namen.append({w->objectName(), knoten->text(QAccessible::Name)});
    for (int i = 0; i < knoten->childCount(); ++i)
        sammleNamen(knoten->child(i), namen);
}

} // namespace

class ZugangTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        tervano::ui::registriereSchriften();
        // The program's own look, whose frames the layout was drawn for.
        QApplication::setStyle(QStringLiteral("Windows"));
    }
    void init() { QVERIFY(f.oeffne()); }
    void cleanup() { f.schliesse(); }

    void enterOnAFocusedButtonPressesIt_data();
    void enterOnAFocusedButtonPressesIt();
    void enterOnTheListTypesTheFunction_data();
    void enterOnTheListTypesTheFunction();
    void enterInTheFormulaBoxCalculates();

    void everyTabStopHasAnAccessibleName();
    void controlsHaveTheirAccessibleNames_data();
    void controlsHaveTheirAccessibleNames();
    void windowsReportAWindowAndADialog();
    void aFaultStandsInANotification_data();
    void aFaultStandsInANotification();
    void onlyTheFocusedListHasAFocusedEntry();

    void rightToLeftTextStaysLeftAligned();
    void functionListShowsTenWholeRows();

    void aVeryLongFormulaIsRecalledWhole();
    void aLongTextIsDrawnLikeItsVisiblePart();
    void caretStopsBlinkingWhileALongTextHasTheFocus();

  private:
    TestFenster f;
};

void ZugangTest::enterOnAFocusedButtonPressesIt_data() {
    QTest::addColumn<QString>("formel");
    QTest::addColumn<int>("tabs"); // from Text2, backwards where negative
    QTest::addColumn<QString>("taste");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("danach");

    // Text2, then Entf, Rho, <--, Ende, Clear: the sixth Tab reaches Berechne.
    QTest::newRow("Berechne, Return") << "2*3" << 6 << "Berechne" << int(Qt::Key_Return) << " 6";
    QTest::newRow("Berechne, Enter") << "2*3" << 6 << "Berechne" << int(Qt::Key_Enter) << " 6";
    // Backwards from Text2: List1, then the keypad from pi down to the digits.
    QTest::newRow("digit 9, Return") << "12" << -9 << "Command2_9" << int(Qt::Key_Return) << "129";
    QTest::newRow("digit 5, Enter") << "12" << -13 << "Command2_5" << int(Qt::Key_Enter) << "125";
    QTest::newRow("plus, Return") << "12" << -3 << "Command1_1" << int(Qt::Key_Return) << "12+";
    QTest::newRow("Rho, Return") << "12" << 2 << "Command1_10" << int(Qt::Key_Return) << "12RHO";
}

void ZugangTest::enterOnAFocusedButtonPressesIt() {
    QFETCH(QString, formel);
    QFETCH(int, tabs);
    QFETCH(QString, taste);
    QFETCH(int, key);
    QFETCH(QString, danach);

    QTest::keyClicks(f.text2(), formel);
    ::tabs(tabs);
    QCOMPARE(QApplication::focusWidget()->objectName(), taste);
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
    QCOMPARE(f.text2()->text(), danach);
}

void ZugangTest::enterOnTheListTypesTheFunction_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
}

void ZugangTest::enterOnTheListTypesTheFunction() {
    QFETCH(int, key);
    QTest::keyClicks(f.text2(), QStringLiteral("2*"));
    QTest::keyClick(f.text2(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), f.list1());
    // Down to the third entry with the arrow keys, as a keyboard user does.
    f.list1()->setCurrentRow(0);
    QTest::keyClick(f.list1(), Qt::Key_Down);
    QTest::keyClick(f.list1(), Qt::Key_Down);
    QTest::keyClick(f.list1(), static_cast<Qt::Key>(key));
    QCOMPARE(f.text2()->text(), QStringLiteral("2*TAN ()"));
    QCOMPARE(f.text2()->cursorPosition(), 7);
    QCOMPARE(QApplication::focusWidget(), f.text2());
}

void ZugangTest::enterInTheFormulaBoxCalculates() {
    // Enter in Text2 is still Text2's own: it calculates and adds nothing.
    f.rechne(QStringLiteral("7-2"));
    QCOMPARE(f.text2()->text(), QStringLiteral(" 5"));
    QCOMPARE(f.meldung()->text(), QStringLiteral("ok"));
}

void ZugangTest::everyTabStopHasAnAccessibleName() {
    fInfo* info = oeffneInfo();
    QVERIFY(info);
    for (QWidget* fenster : {static_cast<QWidget*>(f.form.data()), static_cast<QWidget*>(info)}) {
        QList<std::pair<QString, QString>> namen;
        sammleNamen(QAccessible::queryAccessibleInterface(fenster), namen);
        QVERIFY(!namen.isEmpty());
        for (const auto& [control, name] : namen)
            QVERIFY2(!name.trimmed().isEmpty(),
                     qPrintable(control + QStringLiteral(" has no name")));
    }
}

void ZugangTest::controlsHaveTheirAccessibleNames_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("beschriftung"); // the caption, unchanged

    const auto zeile = [](const char* fall, const char* control, const char* name,
                          const char* beschriftung = "") {
        QTest::newRow(fall) << QString::fromLatin1(control) << QString::fromUtf8(name)
                            << QString::fromUtf8(beschriftung);
    };
    zeile("formula box", "Text2", "Formeleingabe");
    zeile("memory box", "Speicher", "Speicher");
    zeile("function list", "List1", "Funktionen");
    zeile("last formula", "P3d2_0", "Formel");
    zeile("message", "P3d2_1", "Meldung");
    // The keypad: a screen reader with its default punctuation level says
    // nothing for a bare symbol.
    zeile("plus", "Command1_1", "Plus", "+");
    zeile("minus", "Command1_2", "Minus", "-");
    zeile("times", "Command1_3", "Mal", "*");
    zeile("divided by", "Command1_4", "Geteilt durch", "/");
    zeile("power", "Command1_5", "Hoch", "^");
    zeile("comma", "Command1_9", "Komma", ",");
    zeile("opening bracket", "Command1_6", "Klammer auf", "(");
    zeile("closing bracket", "Command1_7", "Klammer zu", ")");
    zeile("pi", "Command1_0", "Pi", " π");
    zeile("rho", "Command1_10", "Rho", " Rho");
    zeile("delete", "Command1_8", "Entfernen", "Entf");
    zeile("backspace", "Command1_11", "Rückschritt", "<--");
    zeile("to memory", "Command8_0", "In den Speicher", "-> M");
    zeile("memory in", "Command8_1", "Speicher einfügen", "M <-");
    for (const char* ziffer : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}) {
        const QByteArray taste = QByteArray("Command2_") + ziffer;
        zeile(qPrintable(QStringLiteral("digit ") + QLatin1String(ziffer)), taste.constData(),
              ziffer, ziffer);
    }
}

void ZugangTest::controlsHaveTheirAccessibleNames() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, beschriftung);
    QWidget* w = f.kind(control.toLatin1().constData());
    QVERIFY(w);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    QVERIFY(a);
    QCOMPARE(a->text(QAccessible::Name), name);
    if (auto* taste = qobject_cast<QPushButton*>(w)) QCOMPARE(taste->text(), beschriftung);
    if (control == QLatin1String("List1"))
        QCOMPARE(a->text(QAccessible::Description), f.list1()->toolTip());
}

void ZugangTest::windowsReportAWindowAndADialog() {
    // Not the "filler" Qt reports for a plain widget.
    fInfo* info = oeffneInfo();
    QVERIFY(info);
    QAccessibleInterface* haupt = QAccessible::queryAccessibleInterface(f.form);
    QAccessibleInterface* ueber = QAccessible::queryAccessibleInterface(info);
    QVERIFY(haupt && ueber);
    QCOMPARE(haupt->role(), QAccessible::Window);
    QCOMPARE(haupt->text(QAccessible::Name), titel());
    QCOMPARE(ueber->role(), QAccessible::Dialog);
    QCOMPARE(ueber->text(QAccessible::Name), infoTitel());
}

void ZugangTest::aFaultStandsInANotification_data() {
    QTest::addColumn<QString>("formel");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("division by 0") << QStringLiteral("1/0") << QStringLiteral("Division durch 0");
    QTest::newRow("open bracket") << QStringLiteral("(1")
                                  << QStringLiteral("Fehlende schließende Klammer");
    QTest::newRow("ok") << QStringLiteral("7-2") << QStringLiteral("ok");
}

void ZugangTest::aFaultStandsInANotification() {
    // The line a screen reader announces (the announcement itself is
    // checked where Qt passes it on, under a real accessibility bus):
    // what it is as its name, the message as its description.
    QFETCH(QString, formel);
    QFETCH(QString, meldung);
    f.rechne(formel);
    QAccessibleInterface* zeile = QAccessible::queryAccessibleInterface(f.meldung());
    QVERIFY(zeile);
    QCOMPARE(zeile->role(), QAccessible::Notification);
    QCOMPARE(zeile->text(QAccessible::Name), QStringLiteral("Meldung"));
    QCOMPARE(zeile->text(QAccessible::Description), meldung);
}

void ZugangTest::onlyTheFocusedListHasAFocusedEntry() {
    QListWidget* liste = f.list1();
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(liste);
    QVERIFY(zugang);
    const auto fokussiert = [zugang] {
        QStringList eintraege;
        for (int i = 0; i < zugang->childCount(); ++i)
            if (zugang->child(i)->state().focused)
                eintraege.append(zugang->child(i)->text(QAccessible::Name));
        return eintraege;
    };
    const QStringList zweiter{QStringLiteral("COS( )")};

    QTest::keyClick(f.text2(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), liste);
    liste->setCurrentRow(0);
    QTest::keyClick(liste, Qt::Key_Down);
    QCOMPARE(fokussiert(), zweiter);

    QTest::keyClick(liste, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.text2());
    warteBis([&] { return fokussiert().isEmpty(); });
    QCOMPARE(fokussiert(), QStringList());

    // Back in the list the entry is where it was, and Enter takes it.
    QTest::keyClick(f.text2(), Qt::Key_Backtab);
    QCOMPARE(fokussiert(), zweiter);
    QTest::keyClick(liste, Qt::Key_Return);
    QCOMPARE(f.text2()->text(), QStringLiteral("COS ()"));
    warteBis([&] { return fokussiert().isEmpty(); });
    QCOMPARE(fokussiert(), QStringList());
}

void ZugangTest::rightToLeftTextStaysLeftAligned() {
    // Hebrew letters: a right-to-left text in every box and line.
    const QString rtl = QStringLiteral("\u05D0\u05D1\u05D2");
    // Pasted, as such text usually arrives.
    f.speicher()->setText(rtl);
    f.text2()->setText(rtl);
    QTest::keyClick(f.text2(), Qt::Key_Return);
    QCOMPARE(f.letzteFormel()->text(), rtl);
    f.text2()->setText(rtl);
    for (QWidget* w : {static_cast<QWidget*>(f.text2()), static_cast<QWidget*>(f.speicher()),
                       static_cast<QWidget*>(f.letzteFormel())}) {
        // Inside the frame; the text's own background colour.
        const QRect innen = w->rect().adjusted(4, 4, -4, -4);
        const QColor grund = w->palette().color(w->backgroundRole());
        const auto [links, rechts] = tinte(w->grab(innen).toImage(), grund);
        QVERIFY2(links >= 0, qPrintable(w->objectName()));
        // The text starts at the left and ends well before the middle.
        QVERIFY2(links < 8 && rechts < innen.width() / 2,
                 qPrintable(w->objectName() + QStringLiteral(": ink from %1 to %2 of %3")
                                                  .arg(links)
                                                  .arg(rechts)
                                                  .arg(innen.width())));
    }
}

void ZugangTest::functionListShowsTenWholeRows() {
    QListWidget* liste = f.list1();
    const QRect sicht = liste->viewport()->rect();
    const QRect erste = liste->visualItemRect(liste->item(0));
    const QRect zehnte = liste->visualItemRect(liste->item(9));
    QCOMPARE(erste.top(), sicht.top());
    // The tenth row ends where the list does: no row is cut through.
    QCOMPARE(zehnte.bottom(), sicht.bottom());
    QCOMPARE(liste->visualItemRect(liste->item(10)).top(), sicht.bottom() + 1);
    // And each row still holds its text's height.
    QVERIFY(erste.height() >= QFontMetrics(liste->font()).height());
}

void ZugangTest::aVeryLongFormulaIsRecalledWhole() {
    // A million characters: answered "Überlauf", the box keeps them, the
    // line shows their start, and the recall brings back every one.
    const QString lang = QStringLiteral("1+") + QString(999'998, QLatin1Char('2'));
    f.text2()->setText(lang);
    QTest::keyClick(f.text2(), Qt::Key_Return);
    QCOMPARE(f.meldung()->text(), QStringLiteral("Überlauf"));
    QCOMPARE(f.text2()->text().size(), lang.size());
    QVERIFY(f.letzteFormel()->text().size() < 10'000);
    QVERIFY(lang.startsWith(f.letzteFormel()->text()));
    f.text2()->clear();
    f.klicke("AltWert");
    QCOMPARE(f.text2()->text(), lang);
}

void ZugangTest::aLongTextIsDrawnLikeItsVisiblePart() {
    // Beyond the length where the box draws only the part in view, it looks
    // as Qt's line edit does with just that part.
    QString text;
    for (int i = 0; text.size() <= tervano::ui::kLangerText; ++i)
        text += QString::number(i) + QLatin1Char('+');
    tervano::ui::FormelZeile lang;
    QLineEdit kurz;
    for (QLineEdit* box : {static_cast<QLineEdit*>(&lang), &kurz}) {
        box->setFont(f.text2()->font());
        box->resize(f.text2()->size());
    }
    lang.setText(text);
    kurz.setText(text.first(200));
    lang.setCursorPosition(0);
    kurz.setCursorPosition(0);
    QCOMPARE(lang.grab().toImage(), kurz.grab().toImage());

    // A selection is drawn in the highlight colour.
    lang.setSelection(2, 6);
    const QImage bild = lang.grab().toImage();
    const QColor hervor = lang.palette().color(QPalette::Highlight);
    bool gefunden = false;
    for (int x = 0; x < bild.width() && !gefunden; ++x)
        gefunden = bild.pixelColor(x, bild.height() / 2) == hervor;
    QVERIFY(gefunden);
}

void ZugangTest::caretStopsBlinkingWhileALongTextHasTheFocus() {
    // The caret blinks again as soon as the long text is gone or has lost
    // the focus; the application's flash time comes back unchanged.
    QStyleHints* hinweise = QGuiApplication::styleHints();
    hinweise->setCursorFlashTime(1000);
    const QString lang(tervano::ui::kLangerText + 1, QLatin1Char('1'));
    f.text2()->setText(lang);
    QCOMPARE(hinweise->cursorFlashTime(), 0);
    f.text2()->setText(QStringLiteral("1"));
    QCOMPARE(hinweise->cursorFlashTime(), 1000);
    f.text2()->setText(lang);
    QCOMPARE(hinweise->cursorFlashTime(), 0);
    f.speicher()->setFocus();
    QCOMPARE(hinweise->cursorFlashTime(), 1000);
    // A long memory text in the box that has the focus now.
    f.speicher()->setText(lang);
    QCOMPARE(hinweise->cursorFlashTime(), 0);
    f.text2()->setFocus();
    QCOMPARE(hinweise->cursorFlashTime(), 0); // Text2 holds its long text too
    f.text2()->clear();
    QCOMPARE(hinweise->cursorFlashTime(), 1000);
}

QTEST_MAIN(ZugangTest)
#include "keyboard_and_screen_reader_test.moc"
