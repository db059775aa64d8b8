// SPDX-License-Identifier: GPL-3.0-or-later
// Text boxes and lines that stay quick with very long texts.
#pragma once

#include <QLineEdit>
#include <QValidator>

#include <optional>
#include <utility>

class QLabel;

namespace tervano::ui {

// Texts longer than this are drawn in part: no box or line of the windows
// shows more than a few hundred characters at a time.
constexpr qsizetype kLangerText = 4096;

// A one-line text box. Qt's line edit measures and draws its whole text on
// every repaint, which with a million characters takes a fifth of a second
// at each blink of the caret. Beyond kLangerText characters this box draws
// only the part around the caret; editing is Qt's own throughout.
class FormelZeile : public QLineEdit {
  public:
    explicit FormelZeile(QWidget* eltern = nullptr);
    ~FormelZeile() override;

  protected:
    void paintEvent(QPaintEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    // A double click on a number selects all of it, sign and exponent
    // included; elsewhere the word, as in any box.
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    // Copy with nothing selected copies the whole text, without the blank
    // that stands for a result's plus sign.
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void zeichneLang();
    void pruefeBlinken();
    qsizetype erstesZeichen_ = 0; // first character in view while the text is long
    int blinkzeit_ = -1;          // the caret's flash time while this box holds it still
};

// The number text around the character at `zeichen`: digits, point, an
// exponent after E or D with its sign, and a sign in front that is no
// operator (at the start, or after "(" or an operator). Returns start and end.
std::optional<std::pair<qsizetype, qsizetype>> zahlBei(QStringView text, qsizetype zeichen);

// The paste rule for everything that reaches a formula box: typed, pasted,
// dropped or committed by an input method. Qt hands every change of the
// box's text to its validator, which may rewrite it; the rule leaves a text
// it has already rewritten as it is.
class FormelRegel : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& text, int& stelle) const override;
};

// Shows `text` in a label that wraps and cuts off what does not fit: only the
// start that can be seen is laid out. Screen readers get it as the label's
// description, its name being what the line is.
void zeigeZeile(QLabel* zeile, const QString& text);

} // namespace tervano::ui
