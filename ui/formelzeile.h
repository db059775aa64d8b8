// SPDX-License-Identifier: GPL-3.0-or-later
// Text boxes and lines that stay quick with very long texts.
#pragma once

#include <QLineEdit>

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

  private:
    void zeichneLang();
    void pruefeBlinken();
    qsizetype erstesZeichen_ = 0; // first character in view while the text is long
    int blinkzeit_ = -1;          // the caret's flash time while this box holds it still
};

// Shows `text` in a label that wraps and cuts off what does not fit: only the
// start that can be seen is laid out. Screen readers get it as the label's
// description, its name being what the line is.
void zeigeZeile(QLabel* zeile, const QString& text);

} // namespace tervano::ui
