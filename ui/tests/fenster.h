// Opens a main window for a test and finds its controls by name.
#pragma once

#include "parserform.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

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

    void schliesse() { delete form; }

    template <typename T = QWidget> T* kind(const char* name) const {
        return form ? form->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    }
    QLineEdit* text2() const { return kind<QLineEdit>("Text2"); }
    QLineEdit* speicher() const { return kind<QLineEdit>("Speicher"); }
    QLabel* letzteFormel() const { return kind<QLabel>("P3d2_0"); }
    QLabel* meldung() const { return kind<QLabel>("P3d2_1"); }
    QListWidget* list1() const { return kind<QListWidget>("List1"); }
    QPushButton* taste(const char* name) const { return kind<QPushButton>(name); }
    void klicke(const char* name) const { QTest::mouseClick(taste(name), Qt::LeftButton); }
};
