// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: formula box, function list, keypad with memory cell,
// picture buttons and the two lines for the last formula and the message.
#pragma once

#include "zentrierung.h"

#include <tervano/rechner.h>

#include <QSize>
#include <QWidget>

#include <memory>

class QButtonGroup;

namespace Ui {
class ParserForm;
}

class ParserForm : public QWidget {
    Q_OBJECT

  public:
    explicit ParserForm(QWidget* parent = nullptr);
    ~ParserForm() override;

    // Window events.
    void Form_Load();
    void Form_Activate();
    void Form_LostFocus();

    // Runs for every character typed into Text2 before the box acts on it;
    // the box then acts on KeyAnsi as the handler leaves it.
    void Text2_KeyPress(short& KeyAnsi);

  public slots:
    void Command1_Click(short Index);
    void Command2_Click(short Index);
    void Command8_Click(short Index);
    void List1_DblClick();
    void AltWert_Click();
    void Clear_Click();
    void Ende_Click();
    void Berechne_Click();
    void Command3_Click();

  protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* beobachtet, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    void setzeSchriften();
    void setzeFarben();
    void richteTexteEin();
    void richteZugangEin();
    void setzeBilder();
    void gruppiereTasten();
    void setzeFormel(const QString& text);
    void meldeAblehnung(const QString& grund);

    std::unique_ptr<Ui::ParserForm> ui;
    tervano::Rechner rechner_; // holds the window's message string
    QString letzteFormel_;     // all of P3d2(0), which may show only its start
    QButtonGroup* command1_ = nullptr;
    QButtonGroup* command2_ = nullptr;
    QButtonGroup* command8_ = nullptr;
    // Centred on the whole screen by its outer size.
    tervano::ui::RahmenZentrierung zentrierung_{tervano::ui::Mitte::Bildschirm};
    bool aktivierungFaellig_ = true; // true until activated, and after another of our windows was
};
