// SPDX-License-Identifier: GPL-3.0-or-later
// Text boxes and lines that stay quick with very long texts.
#pragma once

#include <QLineEdit>

#include <functional>
#include <optional>
#include <utility>

class QLabel;
class QMenu;

namespace tervano::ui {

// Texts longer than this are drawn in part: no box or line of the windows
// shows more than a few hundred characters at a time.
constexpr qsizetype kLangerText = 4096;

// A one-line box for formula text, the formula box and the memory box.
//
// It owns its input: typed keys, characters an input method commits, the
// keypad's key strings, and pastes (Ctrl+V, Shift+Insert, the middle button,
// the context menu, a drop) all arrive at tippe() or fuegeEin(), which put
// them through the engine's one input rule. Typed text stays in the box
// whatever it holds; the number being typed stays as typed until it is
// complete. A paste the rule cannot read for certain is refused as a whole.
//
// Qt's line edit measures and draws its whole text on every repaint, which
// with a million characters takes a fifth of a second at each blink of the
// caret. Beyond kLangerText characters this box draws only the part around
// the caret.
class FormelZeile : public QLineEdit {
  public:
    explicit FormelZeile(QWidget* eltern = nullptr);
    ~FormelZeile() override;

    // Runs for every typed character before the box acts on it and may
    // change its code, or set it to 0 to drop it. Without one, a comma that
    // can only be the decimal point becomes one.
    using Tastendruck = std::function<void(short& KeyAnsi)>;
    void setzeTastendruck(Tastendruck tastendruck) { tastendruck_ = std::move(tastendruck); }
    // Told why a paste was refused, in German.
    void setzeAblehnung(std::function<void(const QString&)> melde) { melde_ = std::move(melde); }

    // Typed characters, at the caret in place of a selection.
    void tippe(QStringView zeichen);
    // A key string of the keypad (keysender.h): its characters typed, its
    // Backspace and Delete pressed. False, having done nothing, when the
    // string is invalid.
    bool drueckeTasten(QStringView tasten);
    // A pasted text, at the caret in place of a selection, or refused.
    void fuegeEin(const QString& eingefuegt);
    // The number being typed is complete: the rule over the whole text.
    void schliesseAb();
    // The box's context menu, whose "Einfügen" pastes through fuegeEin().
    QMenu* kontextmenue();
    // The box's text before what is typed next: up to the caret, or to the
    // selection that it replaces.
    QString vorDerEingabe() const;

  protected:
    void paintEvent(QPaintEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    // A double click on a number selects all of it, sign and exponent
    // included; elsewhere the word, as in any box.
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    // Copy with nothing selected copies the whole text, without the blank
    // that stands for a result's plus sign; typed characters and Ctrl+V go
    // through the input rule.
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void dropEvent(QDropEvent* e) override;

  private:
    void zeichneLang();
    void pruefeBlinken();
    void tippeZeichen(const QString& zeichen);
    void wendeRegelAn(std::size_t offen);
    Tastendruck tastendruck_;
    std::function<void(const QString&)> melde_;
    qsizetype erstesZeichen_ = 0; // first character in view while the text is long
    int blinkzeit_ = -1;          // the caret's flash time while this box holds it still
};

// The number text around the character at `zeichen`: digits, point, an
// exponent after E or D with its sign, and a sign in front that is no
// operator (at the start, or after "(" or an operator). Returns start and end.
std::optional<std::pair<qsizetype, qsizetype>> zahlBei(QStringView text, qsizetype zeichen);

// Shows `text` in a label that wraps and cuts off what does not fit: only the
// start that can be seen is laid out. Screen readers get it as the label's
// description, its name being what the line is.
void zeigeZeile(QLabel* zeile, const QString& text);

} // namespace tervano::ui
