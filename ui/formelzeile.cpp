// SPDX-License-Identifier: GPL-3.0-or-later
#include "formelzeile.h"

#include <tervano/eingabe.h>

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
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

void FormelZeile::mouseDoubleClickEvent(QMouseEvent* e) {
    // Qt's own first, which also arms the triple click that selects all.
    QLineEdit::mouseDoubleClickEvent(e);
    if (e->button() != Qt::LeftButton || text().isEmpty()) return;
    // The character after the caret place nearest the pointer, as Qt's word
    // selection takes it.
    const qsizetype zeichen =
        std::min<qsizetype>(cursorPositionAt(e->position().toPoint()), text().size() - 1);
    if (const auto zahl = zahlBei(text(), zeichen))
        setSelection(int(zahl->first), int(zahl->second - zahl->first));
}

void FormelZeile::keyPressEvent(QKeyEvent* e) {
    if (e == QKeySequence::Copy && !hasSelectedText() && echoMode() == Normal) {
        const QString t = text();
        QGuiApplication::clipboard()->setText(t.startsWith(u' ') ? t.sliced(1) : t);
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

namespace {

bool ziffer(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The end of the number text starting at `i`, or `i` when none starts there.
qsizetype zahlEnde(QStringView t, qsizetype i) {
    const qsizetype n = t.size();
    qsizetype j = i;
    while (j < n && ziffer(t[j]))
        ++j;
    const bool vorne = j > i;
    if (j < n && t[j] == u'.') {
        const qsizetype punkt = j++;
        while (j < n && ziffer(t[j]))
            ++j;
        if (!vorne && j == punkt + 1) return i; // a point alone is no number
    }
    if (j == i) return i;
    if (j < n && QStringView(u"EeDd").contains(t[j])) {
        qsizetype k = j + 1;
        if (k < n && (t[k] == u'+' || t[k] == u'-')) ++k;
        if (k < n && ziffer(t[k])) {
            while (k < n && ziffer(t[k]))
                ++k;
            j = k;
        }
    }
    return j;
}

} // namespace

std::optional<std::pair<qsizetype, qsizetype>> zahlBei(QStringView t, qsizetype zeichen) {
    for (qsizetype i = 0; i < t.size();) {
        const qsizetype ende = zahlEnde(t, i);
        if (ende == i) {
            ++i;
            continue;
        }
        qsizetype anfang = i;
        // A sign, not a subtraction: nothing or an operator or bracket before it.
        if (anfang > 0 && (t[anfang - 1] == u'-' || t[anfang - 1] == u'+') &&
            (anfang == 1 || QStringView(u"(*/\\^+-").contains(t[anfang - 2])))
            --anfang;
        if (zeichen >= anfang && zeichen < ende) return std::pair{anfang, ende};
        if (zeichen < anfang) break;
        i = ende;
    }
    return std::nullopt;
}

QValidator::State FormelRegel::validate(QString& text, int& stelle) const {
    const tervano::TextView alt(reinterpret_cast<const char16_t*>(text.utf16()),
                                std::size_t(text.size()));
    std::size_t neueStelle = std::size_t(std::max(stelle, 0));
    tervano::Text neu = tervano::eingefuegt(alt, neueStelle);
    if (neu != alt) {
        text = QString::fromStdU16String(neu);
        stelle = int(neueStelle);
    }
    return Acceptable;
}

void zeigeZeile(QLabel* zeile, const QString& text) {
    const QString sichtbar = text.size() > kLangerText ? text.first(kLangerText) : text;
    zeile->setText(sichtbar);
    zeile->setAccessibleDescription(sichtbar);
}

} // namespace tervano::ui
