// SPDX-License-Identifier: GPL-3.0-or-later
// Opens the program's windows for a test and finds their controls by name.
#pragma once

#include "finfo.h"
#include "parserform.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

// The program's identity as CMake sets it (see CMakeLists.txt).
inline QString titel() {
    return QString::fromUtf8(TERVANO_TEST_TITLE);
}
inline QString beschreibung() {
    return QString::fromUtf8(TERVANO_TEST_DESCRIPTION);
}
inline QString stand() {
    return QString::fromUtf8(TERVANO_TEST_COMMENTS);
}
// The about window's version line and caption.
inline QString versionszeile() {
    return QStringLiteral("Version ") + QString::fromUtf8(TERVANO_TEST_VERSION);
}
inline QString infoTitel() {
    return QStringLiteral("Über ") + titel() + QStringLiteral("...");
}

// Lets events through until `bedingung` holds, for five seconds at most. The
// comparison after it reports what did not come in time.
template <typename F> void warteBis(F bedingung) {
    static_cast<void>(QTest::qWaitFor(bedingung, 5000));
}

// The control of that object name under `w`, or nullptr.
template <typename T = QWidget> T* kind(const QWidget* w, const char* name) {
    return w ? w->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

// The about window, opened as the program opens it and shown on screen, or
// nullptr.
inline fInfo* oeffneInfo() {
    fInfo* w = fInfo::oeffnen();
    if (w && !QTest::qWaitForWindowExposed(w)) return nullptr;
    return w;
}

struct TestFenster {
    QPointer<ParserForm> form;

    // Shown and given the focus without waiting for the window manager to
    // activate it, which never happens on some headless platforms.
    bool oeffne() {
        form = new ParserForm;
        form->show();
        if (!QTest::qWaitForWindowExposed(form)) return false;
        form->activateWindow();
        text2()->setFocus();
        return true;
    }

    // The main window, and the about window should the test have opened it.
    void schliesse() {
        delete form;
        delete fInfo::offen();
    }

    template <typename T = QWidget> T* kind(const char* name) const {
        return ::kind<T>(form, name);
    }
    QLineEdit* text2() const { return kind<QLineEdit>("Text2"); }
    QLineEdit* speicher() const { return kind<QLineEdit>("Speicher"); }
    QLabel* letzteFormel() const { return kind<QLabel>("P3d2_0"); }
    QLabel* meldung() const { return kind<QLabel>("P3d2_1"); }
    QListWidget* list1() const { return kind<QListWidget>("List1"); }
    QPushButton* taste(const char* name) const { return kind<QPushButton>(name); }
    void klicke(const char* name) const { QTest::mouseClick(taste(name), Qt::LeftButton); }
    // Types the formula into Text2 at its caret and presses Return.
    void rechne(const QString& formel) const {
        QTest::keyClicks(text2(), formel);
        QTest::keyClick(text2(), Qt::Key_Return);
    }
};
