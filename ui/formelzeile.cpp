// SPDX-License-Identifier: GPL-3.0-or-later
#include "formelzeile.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextLayout>

#include <algorithm>

namespace tervano::ui {

namespace {

// Qt's line edit keeps this many pixels between frame and text.
constexpr int kRand = 2;
// Far more characters than a box shows at once, but few enough to lay out
// at every blink of the caret.
constexpr qsizetype kImBlick = 1024;

} // namespace

FormelZeile::FormelZeile(QWidget* eltern) : QLineEdit(eltern) {
    connect(this, &QLineEdit::textChanged, this, &FormelZeile::pruefeBlinken);
}

FormelZeile::~FormelZeile() {
    if (blinkzeit_ >= 0) QGuiApplication::styleHints()->setCursorFlashTime(blinkzeit_);
}

void FormelZeile::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    pruefeBlinken();
}

void FormelZeile::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    pruefeBlinken();
}

void FormelZeile::pruefeBlinken() {
    // At each blink the line edit works out the caret's place from the whole
    // text, which with a long text keeps a core busy. While a long text has
    // the focus the caret stands still. The flash time is the application's;
    // only one box has the focus at a time, and it gives the time back.
    const bool still = hasFocus() && text().size() > kLangerText;
    QStyleHints* hinweise = QGuiApplication::styleHints();
    if (still && blinkzeit_ < 0) {
        blinkzeit_ = hinweise->cursorFlashTime();
        hinweise->setCursorFlashTime(0);
    } else if (!still && blinkzeit_ >= 0) {
        hinweise->setCursorFlashTime(blinkzeit_);
        blinkzeit_ = -1;
    }
}

void FormelZeile::paintEvent(QPaintEvent* e) {
    if (text().size() <= kLangerText) {
        QLineEdit::paintEvent(e);
        return;
    }
    zeichneLang();
}

void FormelZeile::zeichneLang() {
    QPainter p(this);
    QStyleOptionFrame rahmen;
    initStyleOption(&rahmen);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &rahmen, &p, this);
    const QRect innen = style()
                            ->subElementRect(QStyle::SE_LineEditContents, &rahmen, this)
                            .marginsRemoved(textMargins());
    p.setClipRect(innen);

    const QString t = text();
    const qsizetype caret = cursorPosition();
    const qreal breite = innen.width() - 2 * kRand;
    // Move the view as little as keeps the caret in it, as the line edit does.
    erstesZeichen_ = std::clamp(erstesZeichen_, std::max<qsizetype>(0, caret - kImBlick), caret);
    const QFontMetricsF fm(font());
    const QString vorCaret = t.sliced(erstesZeichen_, caret - erstesZeichen_);
    if (fm.horizontalAdvance(vorCaret) > breite) {
        QTextLayout vorne(vorCaret, font());
        vorne.beginLayout();
        QTextLine zeile = vorne.createLine();
        vorne.endLayout();
        qsizetype erstes =
            zeile.xToCursor(zeile.naturalTextWidth() - breite, QTextLine::CursorOnCharacter);
        while (erstes < vorCaret.size() &&
               zeile.naturalTextWidth() - zeile.cursorToX(int(erstes)) > breite)
            ++erstes;
        erstesZeichen_ += erstes;
    }

    const qsizetype anzahl = std::min(kImBlick, t.size() - erstesZeichen_);
    QTextLayout ausschnitt(t.sliced(erstesZeichen_, anzahl), font());
    QTextOption richtung;
    richtung.setTextDirection(Qt::LeftToRight);
    ausschnitt.setTextOption(richtung);
    ausschnitt.beginLayout();
    const QTextLine zeile = ausschnitt.createLine();
    ausschnitt.endLayout();

    QList<QTextLayout::FormatRange> auswahl;
    if (hasSelectedText()) {
        const qsizetype von = std::max<qsizetype>(selectionStart() - erstesZeichen_, 0);
        const qsizetype bis =
            std::min<qsizetype>(selectionEnd() - erstesZeichen_, ausschnitt.text().size());
        if (bis > von) {
            QTextLayout::FormatRange bereich;
            bereich.start = int(von);
            bereich.length = int(bis - von);
            bereich.format.setBackground(palette().highlight());
            bereich.format.setForeground(palette().highlightedText());
            auswahl.append(bereich);
        }
    }
    const qreal hoehe = fm.height();
    const QPointF links(innen.x() + kRand, innen.y() + (innen.height() - hoehe + 1) / 2);
    p.setPen(palette().text().color());
    ausschnitt.draw(&p, links, auswahl);
    if (hasFocus() && !hasSelectedText()) {
        // The caret stands still while the text is this long.
        const qreal x = links.x() + zeile.cursorToX(int(caret - erstesZeichen_));
        const int dicke = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
        p.fillRect(QRectF(x, links.y(), std::max(dicke, 1), hoehe), palette().text());
    }
}

void zeigeZeile(QLabel* zeile, const QString& text) {
    const QString sichtbar = text.size() > kLangerText ? text.first(kLangerText) : text;
    zeile->setText(sichtbar);
    zeile->setAccessibleDescription(sichtbar);
}

} // namespace tervano::ui
