// SPDX-License-Identifier: GPL-3.0-or-later
#include "parserform.h"

#include "auswahl.h"
#include "bilder.h"
#include "farben.h"
#include "fensterart.h"
#include "finfo.h"
#include "fonts.h"
#include "formelzeile.h"
#include "funktionsliste.h"
#include "qtext.h"
#include "ui_ParserForm.h"
#include "zugang.h"

#include <tervano/eingabe.h>

#include <QApplication>
#include <QButtonGroup>
#include <QFont>
#include <QIcon>
#include <QPainter>

#include <array>
#include <utility>

namespace {

using tervano::ui::bild;
using tervano::ui::qtext;
using tervano::ui::schrift;

// The keypad, one row per key: its button in the layout, its control array
// and index there, the key string it types into Text2 and its face. The
// button groups, the Click handlers and the fonts are all made from it.
enum class Tastenschrift { Fenster, System, Symbol };

// A button of the layout, as a member of the generated form.
using Knopf = QPushButton* Ui::ParserForm::*;

struct Taste {
    Knopf knopf;
    int feld; // 1: Command1 (operators and constants), 2: Command2 (digits)
    short Index;
    const char16_t* tasten;
    Tastenschrift schrift;
};

using enum Tastenschrift;
constexpr std::array<Taste, 22> tastenfeld{{
    {&Ui::ParserForm::Command1_0, 1, 0, u"PI", Symbol},
    {&Ui::ParserForm::Command1_1, 1, 1, u"{+}", System},
    {&Ui::ParserForm::Command1_2, 1, 2, u"-", System},
    {&Ui::ParserForm::Command1_3, 1, 3, u"*", System},
    {&Ui::ParserForm::Command1_4, 1, 4, u"/", System},
    {&Ui::ParserForm::Command1_5, 1, 5, u"{^}", System},
    {&Ui::ParserForm::Command1_6, 1, 6, u"{(}", System},
    {&Ui::ParserForm::Command1_7, 1, 7, u"{)}", System},
    {&Ui::ParserForm::Command1_8, 1, 8, u"{DEL}", Fenster},
    {&Ui::ParserForm::Command1_9, 1, 9, u".", System},
    {&Ui::ParserForm::Command1_10, 1, 10, u"RHO", Fenster},
    {&Ui::ParserForm::Command1_11, 1, 11, u"{BS}", System},
    {&Ui::ParserForm::Command2_0, 2, 0, u"0", Fenster},
    {&Ui::ParserForm::Command2_1, 2, 1, u"1", Fenster},
    {&Ui::ParserForm::Command2_2, 2, 2, u"2", Fenster},
    {&Ui::ParserForm::Command2_3, 2, 3, u"3", Fenster},
    {&Ui::ParserForm::Command2_4, 2, 4, u"4", Fenster},
    {&Ui::ParserForm::Command2_5, 2, 5, u"5", Fenster},
    {&Ui::ParserForm::Command2_6, 2, 6, u"6", Fenster},
    {&Ui::ParserForm::Command2_7, 2, 7, u"7", Fenster},
    {&Ui::ParserForm::Command2_8, 2, 8, u"8", Fenster},
    {&Ui::ParserForm::Command2_9, 2, 9, u"9", Fenster},
}};

// The key string of key Index of control array `feld`, or nothing for an
// index the array does not have.
const char16_t* tastenText(int feld, short Index) {
    for (const Taste& t : tastenfeld)
        if (t.feld == feld && t.Index == Index) return t.tasten;
    return nullptr;
}

// The click of a keypad key: its key string typed into Text2 at the caret.
void tippeTaste(tervano::ui::FormelZeile* Text2, int feld, short Index) {
    const char16_t* tasten = tastenText(feld, Index);
    if (!tasten) return;
    Text2->setFocus(Qt::OtherFocusReason);
    Text2->drueckeTasten(QStringView(tasten));
}

} // namespace

ParserForm::ParserForm(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::ParserForm>()) {
    // The window font first, so the controls are created with it and the
    // application's default face is never loaded.
    setFont(tervano::ui::fensterSchrift());
    ui->setupUi(this);
    // A fixed dialog frame: caption, system menu, minimise and close, but no
    // maximise; the fixed minimum and maximum size in the layout stop resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The memory cell and the last formula end with the window.
    setAttribute(Qt::WA_DeleteOnClose);
    // Some window managers maximise all the same.
    tervano::ui::bleibtUnmaximiert(this);
    setzeBilder();
    setzeSchriften();
    setzeFarben();
    gruppiereTasten();
    richteTexteEin();
    richteZugangEin();
    tervano::ui::behaeltAuswahl(ui->Text2);
    tervano::ui::behaeltAuswahl(ui->Speicher);
    // Every character typed into the formula box passes its key-press
    // handler; a paste either box refuses is reported like a fault.
    ui->Text2->setzeTastendruck([this](short& KeyAnsi) { Text2_KeyPress(KeyAnsi); });
    for (tervano::ui::FormelZeile* box : {ui->Text2, ui->Speicher})
        box->setzeAblehnung([this](const QString& grund) { meldeAblehnung(grund); });
    connect(ui->List1, &tervano::ui::FunktionsListe::gewaehlt, this, &ParserForm::List1_DblClick);
    connect(ui->Berechne, &QPushButton::clicked, this, &ParserForm::Berechne_Click);
    connect(ui->Clear, &QPushButton::clicked, this, &ParserForm::Clear_Click);
    connect(ui->Ende, &QPushButton::clicked, this, &ParserForm::Ende_Click);
    connect(ui->AltWert, &QPushButton::clicked, this, &ParserForm::AltWert_Click);
    connect(ui->Command3, &QPushButton::clicked, this, &ParserForm::Command3_Click);
    // Coming back from another of our own windows counts as an activation,
    // coming back from another program does not.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* jetzt) {
        if (jetzt && jetzt->window() != this && jetzt->window()->windowType() != Qt::Popup)
            aktivierungFaellig_ = true;
    });
    Form_Load();
}

ParserForm::~ParserForm() = default;

void ParserForm::setzeBilder() {
    // Here rather than in the .ui: uic's loader would try every image plugin
    // on each picture first, which costs the start-up milliseconds.
    // Icons and the chip follow the screen's pixel density, never smoothed.
    setWindowIcon(tervano::ui::symbol("rechner"));
    tervano::ui::zeigeBild(ui->Image1, "speicher");
    const std::array<std::pair<QPushButton*, const char*>, 5> tasten{{{ui->Berechne, "berechne"},
                                                                      {ui->Clear, "clear"},
                                                                      {ui->Ende, "ende"},
                                                                      {ui->AltWert, "altwert"},
                                                                      {ui->Command3, "info"}}};
    for (const auto& [taste, name] : tasten)
        taste->setIcon(tervano::ui::symbol(name));
}

void ParserForm::setzeSchriften() {
    ui->Text2->setFont(schrift("Fixedsys", 9, false));
    const QFont system = schrift("System", 9.75, true);
    const QFont symbol = schrift("Symbol", 13.5, true);
    for (const Taste& t : tastenfeld) {
        if (t.schrift == System) (ui.get()->*t.knopf)->setFont(system);
        if (t.schrift == Symbol) (ui.get()->*t.knopf)->setFont(symbol);
    }
    const QFont speicherTasten = schrift("MS Sans Serif", 9.75, true);
    ui->Command8_0->setFont(speicherTasten);
    ui->Command8_1->setFont(speicherTasten);
}

void ParserForm::setzeFarben() {
    // Text2's black text stays readable under a dark scheme on a white base.
    tervano::ui::machLesbar(ui->Text2,
                            tervano::ui::Textfarbe{QPalette::Text,
                                                   ui->Text2->palette().color(QPalette::Text),
                                                   QPalette::Base, Qt::white});
    tervano::ui::machLesbar(ui->Speicher);
    tervano::ui::machLesbar(ui->List1);
    // The picture buttons keep a light face under a dark scheme.
    for (QPushButton* taste : findChildren<QPushButton*>())
        if (!taste->icon().isNull()) tervano::ui::machBildLesbar(taste);
}

void ParserForm::richteTexteEin() {
    // The boxes and lines are left to right in the layout. Qt hands that
    // direction to a box's text only on a change, and the window is left to
    // right already: without this the text would take its direction from its
    // first strong character.
    for (QLineEdit* box :
         {static_cast<QLineEdit*>(ui->Text2), static_cast<QLineEdit*>(ui->Speicher)}) {
        QEvent richtung(QEvent::LayoutDirectionChange);
        QCoreApplication::sendEvent(box, &richtung);
    }
}

void ParserForm::richteZugangEin() {
    // Screen-reader names that repeat a caption of the layout are taken
    // from it; the others stand in the layout.
    ui->Speicher->setAccessibleName(ui->Frame2->title());
    ui->P3d2_0->setAccessibleName(ui->LFormel->text());
    ui->P3d2_1->setAccessibleName(ui->LMeldung->text());
    ui->Command8_0->setAccessibleName(ui->Command8_0->toolTip());

    // A window with a frame, not a mere part of one; the message line is
    // announced wherever the focus is (Berechne_Click).
    tervano::ui::setzeRolle(this, QAccessible::Window);
    tervano::ui::setzeRolle(ui->P3d2_1, QAccessible::Notification);

    // Enter on a focused button presses it, as Space does.
    for (QPushButton* taste : findChildren<QPushButton*>())
        taste->installEventFilter(this);
}

void ParserForm::gruppiereTasten() {
    command1_ = new QButtonGroup(this);
    command2_ = new QButtonGroup(this);
    for (const Taste& t : tastenfeld)
        (t.feld == 1 ? command1_ : command2_)->addButton(ui.get()->*t.knopf, t.Index);
    command8_ = new QButtonGroup(this);
    command8_->addButton(ui->Command8_0, 0);
    command8_->addButton(ui->Command8_1, 1);
    // Index is a 16-bit value; the groups hold at most 12 members.
    connect(command1_, &QButtonGroup::idClicked, this,
            [this](int id) { Command1_Click(static_cast<short>(id)); });
    connect(command2_, &QButtonGroup::idClicked, this,
            [this](int id) { Command2_Click(static_cast<short>(id)); });
    connect(command8_, &QButtonGroup::idClicked, this,
            [this](int id) { Command8_Click(static_cast<short>(id)); });
}

void ParserForm::Form_Load() {
    zentrierung_.zentriere(*this);
    ui->List1->fuelle();
}

void ParserForm::Form_Activate() {
    ui->Text2->setFocus(Qt::OtherFocusReason);
}

void ParserForm::Form_LostFocus() {
    // Qt raises this only when the window itself, not one of its controls,
    // held the focus. The window takes none by click or Tab (its policy is
    // NoFocus), and on activation Qt gives a window the focus only where none
    // of its controls takes it; these are always enabled and visible. So in
    // use it never runs: switching to another program or to the about window
    // leaves the main window open.
    Ende_Click();
}

void ParserForm::Text2_KeyPress(short& KeyAnsi) {
    switch (KeyAnsi) {
    case 13:
        Berechne_Click();
        break;
    case 27:
        Ende_Click();
        break;
    case 44: {
        // The comma is the decimal point. After one to three digits or a
        // number in groups it may also separate groups ("1,234,567") or make
        // the groups' points go ("1.234,5"): it stays until the box's rule
        // reads the whole number.
        if (tervano::kommaIstDezimalpunkt(tervano::ui::ansicht(ui->Text2->vorDerEingabe())))
            KeyAnsi = 46;
        break;
    }
    default:
        break;
    }
}

void ParserForm::Command1_Click(short Index) {
    tippeTaste(ui->Text2, 1, Index);
}

void ParserForm::Command2_Click(short Index) {
    tippeTaste(ui->Text2, 2, Index);
}

void ParserForm::Command8_Click(short Index) {
    ui->Text2->setFocus(Qt::OtherFocusReason);
    if (Index == 0) {
        Berechne_Click();
        ui->Speicher->setText(ui->Text2->text());
        ui->Speicher->setCursorPosition(0);
    } else if (Index == 1) {
        ui->Text2->drueckeTasten(u"M");
    }
}

void ParserForm::List1_DblClick() {
    ui->Text2->setFocus(Qt::OtherFocusReason);
    const QListWidgetItem* gewaehlt = ui->List1->currentItem();
    const QString eintrag = gewaehlt ? gewaehlt->text() : QString();
    ui->Text2->drueckeTasten(QString(eintrag + QStringLiteral("{(}{)}")));
    // Back between the brackets, ready for the argument.
    ui->Text2->setCursorPosition(ui->Text2->cursorPosition() - 1);
}

void ParserForm::AltWert_Click() {
    // The line shows only as much of a long formula as fits; the recall
    // brings back all of it.
    setzeFormel(letzteFormel_);
    ui->Text2->setFocus(Qt::OtherFocusReason);
}

void ParserForm::Clear_Click() {
    setzeFormel(QString());
    ui->Text2->setFocus(Qt::OtherFocusReason);
}

void ParserForm::Ende_Click() {
    setzeFormel(QString());
    close();
}

void ParserForm::Berechne_Click() {
    // The numbers being typed in either box are complete now.
    ui->Text2->schliesseAb();
    ui->Speicher->schliesseAb();
    const tervano::Berechnung b = rechner_.berechne(ui->Text2->text().toStdU16String(),
                                                    ui->Speicher->text().toStdU16String());
    letzteFormel_ = qtext(b.letzteFormel);
    tervano::ui::zeigeZeile(ui->P3d2_0, letzteFormel_);
    if (b.ok()) setzeFormel(qtext(b.formelbox));
    tervano::ui::zeigeZeile(ui->P3d2_1, qtext(b.meldung));
    ui->Text2->setFocus(Qt::OtherFocusReason);
    // A result is heard in the formula box; a fault only here. After the
    // focus has moved, which a screen reader would speak over it.
    if (!b.ok()) tervano::ui::meldeAn(ui->P3d2_1);
}

void ParserForm::Command3_Click() {
    fInfo::oeffnen();
}

void ParserForm::setzeFormel(const QString& text) {
    // The caret goes to the start with nothing selected, so the next key is
    // typed in front of the new text.
    ui->Text2->setText(text);
    ui->Text2->setCursorPosition(0);
}

void ParserForm::meldeAblehnung(const QString& grund) {
    // Said and shown like a fault of the calculation; the box keeps its text.
    tervano::ui::zeigeZeile(ui->P3d2_1, grund);
    tervano::ui::meldeAn(ui->P3d2_1);
}

bool ParserForm::eventFilter(QObject* beobachtet, QEvent* e) {
    // Only the buttons are watched (richteZugangEin).
    if (tervano::ui::istEnter(*e)) {
        if (auto* taste = qobject_cast<QPushButton*>(beobachtet)) {
            taste->click();
            return true;
        }
    }
    return QWidget::eventFilter(beobachtet, e);
}

bool ParserForm::event(QEvent* e) {
    // A deferred delete ends the window inside QWidget::event; nothing of it
    // may be touched afterwards.
    if (e->type() == QEvent::DeferredDelete) return QWidget::event(e);
    const bool erledigt = QWidget::event(e);
    zentrierung_.beiEreignis(*this, *e);
    if (e->type() == QEvent::WindowActivate && aktivierungFaellig_) {
        aktivierungFaellig_ = false;
        Form_Activate();
    }
    return erledigt;
}

void ParserForm::paintEvent(QPaintEvent* e) {
    QWidget::paintEvent(e);
    // The logo is the window's background picture, beneath every control.
    QPainter maler(this);
    maler.drawPixmap(0, 0, bild("logo", devicePixelRatioF()));
}

void ParserForm::focusOutEvent(QFocusEvent* e) {
    QWidget::focusOutEvent(e);
    Form_LostFocus();
}

void ParserForm::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::PaletteChange) setzeFarben();
}
