// SPDX-License-Identifier: GPL-3.0-or-later
// Parsing of key strings, without a window.
#include "keysender.h"

#include <QTest>

using tervano::ui::Taste;
using tervano::ui::zerlegeTasten;

namespace {

// A compact spelling of the expected keys: every character types itself,
// except '\b' (Backspace) and '\x7f' (Delete).
QList<Taste> erwartet(const QString& folge) {
    QList<Taste> tasten;
    for (QChar c : folge) {
        // Each character of the compact spelling becomes one key: '\b' a Ruecktaste, 0x7f an
        // Entfernen, anything else a Zeichen that carries it. For example, "2+\bx" gives four
        // keys: Zeichen '2', Zeichen '+', Ruecktaste, Zeichen 'x'.
        if (c == u'\b')
            tasten.append(Taste{Taste::Art::Ruecktaste, {}});
        else if (c.unicode() == 0x7f)
            tasten.append(Taste{Taste::Art::Entfernen, {}});
        else
            tasten.append(Taste{Taste::Art::Zeichen, c});
    }
    return tasten;
}

} // namespace

// Data-driven: each _data slot adds named rows, and the slot of the same name runs once for each
// row with its columns fetched.
class KeysenderTest : public QObject {
    Q_OBJECT

  private slots:
    void validKeyStringsGiveTheirKeys_data();
    void validKeyStringsGiveTheirKeys();
    void invalidKeyStringsAreRejected_data();
    void invalidKeyStringsAreRejected();
};

// Each row pairs a key string with the characters it should type, written in the compact spelling
// that erwartet expands.
void KeysenderTest::validKeyStringsGiveTheirKeys_data() {
    QTest::addColumn<QString>("tasten");
    QTest::addColumn<QString>("folge");

    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("digit") << QStringLiteral("7") << QStringLiteral("7");
    QTest::newRow("two-digit index") << QStringLiteral("10") << QStringLiteral("10");
    QTest::newRow("capitals stay capitals") << QStringLiteral("PI") << QStringLiteral("PI");
    QTest::newRow("small letters stay small") << QStringLiteral("rho") << QStringLiteral("rho");
    QTest::newRow("plain operators") << QStringLiteral("-*/.") << QStringLiteral("-*/.");
    QTest::newRow("blank") << QStringLiteral(" ") << QStringLiteral(" ");
    QTest::newRow("braced plus") << QStringLiteral("{+}") << QStringLiteral("+");
    QTest::newRow("braced caret") << QStringLiteral("{^}") << QStringLiteral("^");
    QTest::newRow("braced brackets") << QStringLiteral("{(}{)}") << QStringLiteral("()");
    QTest::newRow("backspace") << QStringLiteral("{BS}") << QStringLiteral("\b");
    QTest::newRow("delete") << QStringLiteral("{DEL}") << QString(QChar(0x7f));
    // Round brackets group without typing themselves, so "a(b(c)d)" types "abcd". A bracket that
    // should be typed has to be braced, as in "{(}".
    QTest::newRow("group types only its inside") << QStringLiteral("( )") << QStringLiteral(" ");
    QTest::newRow("empty group") << QStringLiteral("()") << QString();
    QTest::newRow("nested groups") << QStringLiteral("a(b(c)d)") << QStringLiteral("abcd");
    // The group types only its blank and the braced brackets type themselves, so the row types
    // "SIN ()".
    QTest::newRow("function entry with brackets")
        << QStringLiteral("SIN( ){(}{)}") << QStringLiteral("SIN ()");
    QTest::newRow("mixed") << QStringLiteral("2{+}{BS}x{DEL}")
                           << QStringLiteral("2+\bx") + QChar(0x7f);
}

// A valid string must parse at all and then match, key for key, the list erwartet builds from the
// row's spelling.
void KeysenderTest::validKeyStringsGiveTheirKeys() {
    QFETCH(QString, tasten);
    QFETCH(QString, folge);
    const auto zerlegt = zerlegeTasten(tasten);
    QVERIFY(zerlegt.has_value());
    QCOMPARE(*zerlegt, erwartet(folge));
}

void KeysenderTest::invalidKeyStringsAreRejected_data() {
    QTest::addColumn<QString>("tasten");

    // "+", "^", "%" and "~" are modifier marks in key strings, never typed.
    QTest::newRow("bare plus") << QStringLiteral("2+3");
    QTest::newRow("bare caret") << QStringLiteral("^");
    QTest::newRow("bare percent") << QStringLiteral("%a");
    QTest::newRow("bare tilde") << QStringLiteral("~");
    QTest::newRow("unclosed group") << QStringLiteral("(a");
    QTest::newRow("stray closing bracket") << QStringLiteral("a)");
    // Braces take only codes like those in the valid rows: an unclosed, empty, unknown or
    // single-letter code rejects the whole string.
    QTest::newRow("unclosed brace") << QStringLiteral("{BS");
    QTest::newRow("empty braces") << QStringLiteral("{}");
    QTest::newRow("unknown brace code") << QStringLiteral("{ENTER}");
    QTest::newRow("braced letter") << QStringLiteral("{a}");
    QTest::newRow("bare closing brace") << QStringLiteral("}");
    // Plain characters outside those the valid rows type are rejected too, such as a comma or a
    // non-ASCII letter.
    QTest::newRow("comma") << QStringLiteral(",");
    QTest::newRow("non-ASCII letter") << QStringLiteral("\u00e4");
}

void KeysenderTest::invalidKeyStringsAreRejected() {
    QFETCH(QString, tasten);
    QVERIFY(!zerlegeTasten(tasten).has_value());
}

// Parsing needs no window, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(KeysenderTest)
#include "key_strings_test.moc"
