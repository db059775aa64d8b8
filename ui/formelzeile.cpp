// SPDX-License-Identifier: GPL-3.0-or-later
#include "formelzeile.h"

#include "keysender.h"
#include "qtext.h"

#include <tervano/eingabe.h>
#include <tervano/zahlen.h>

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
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
    // Leaving the box completes the number being typed.
    schliesseAb();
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

namespace {

// A key whose text a line edit would insert: not a shortcut, and a
// character that shows (or a format character such as a joiner).
bool tipptText(const QKeyEvent& e) {
    const QString t = e.text();
    if (t.isEmpty()) return false;
    const Qt::KeyboardModifiers mod = e.modifiers() & ~Qt::KeypadModifier;
    if (mod == Qt::ControlModifier || mod == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    const QChar c = t.front();
    return c.isPrint() || c.isSurrogate() || c.category() == QChar::Other_Format;
}

} // namespace

void FormelZeile::keyPressEvent(QKeyEvent* e) {
    if (e == QKeySequence::Copy && !hasSelectedText() && echoMode() == Normal) {
        const QString t = text();
        QGuiApplication::clipboard()->setText(t.startsWith(u' ') ? t.sliced(1) : t);
        e->accept();
        return;
    }
    if (e == QKeySequence::Paste && !isReadOnly()) {
        fuegeEin(QGuiApplication::clipboard()->text());
        e->accept();
        return;
    }
    const QPointer<FormelZeile> selbst(this);
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: {
        if (!tastendruck_) {
            schliesseAb();
            break;
        }
        short KeyAnsi = e->key() == Qt::Key_Escape ? 27 : 13;
        tastendruck_(KeyAnsi);
        // The handler has acted; a one-line box inserts nothing for them.
        if (selbst) e->accept();
        return;
    }
    case Qt::Key_Backspace:
        if (tastendruck_) {
            short KeyAnsi = 8;
            tastendruck_(KeyAnsi);
            if (!selbst) return;
        }
        break;
    default:
        if (tipptText(*e) && !isReadOnly()) {
            tippe(e->text());
            if (selbst) e->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

void FormelZeile::inputMethodEvent(QInputMethodEvent* e) {
    // What an input method commits (a dead key's composition, say) is typed.
    const QString zeichen = e->commitString();
    if (zeichen.isEmpty() || isReadOnly()) {
        QLineEdit::inputMethodEvent(e);
        return;
    }
    QInputMethodEvent ohne(e->preeditString(), e->attributes());
    ohne.setCommitString(QString(), e->replacementStart(), e->replacementLength());
    QLineEdit::inputMethodEvent(&ohne);
    tippe(zeichen);
    e->accept();
}

void FormelZeile::mouseReleaseEvent(QMouseEvent* e) {
    // The middle button pastes the selection of another window (X11); the
    // press before it has put the caret where it was clicked.
    QClipboard* ablage = QGuiApplication::clipboard();
    if (e->button() == Qt::MiddleButton && ablage->supportsSelection() && !isReadOnly()) {
        deselect();
        fuegeEin(ablage->text(QClipboard::Selection));
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

QMenu* FormelZeile::kontextmenue() {
    QMenu* menue = createStandardContextMenu();
    // The entry whose click Qt has bound to paste(), whatever its caption in
    // the user's language (Qt 6.4 binds it by the slot's name, later
    // versions may bind the member function).
    for (QAction* eintrag : menue->actions()) {
        const bool beimNamen = disconnect(eintrag, SIGNAL(triggered()), this, SLOT(paste()));
        if (!beimNamen && !disconnect(eintrag, &QAction::triggered, this, &QLineEdit::paste))
            continue;
        eintrag->setObjectName(QStringLiteral("edit-paste"));
        connect(eintrag, &QAction::triggered, this,
                [this] { fuegeEin(QGuiApplication::clipboard()->text()); });
    }
    return menue;
}

void FormelZeile::contextMenuEvent(QContextMenuEvent* e) {
    QMenu* menue = kontextmenue();
    menue->setAttribute(Qt::WA_DeleteOnClose);
    menue->popup(e->globalPos());
}

void FormelZeile::dropEvent(QDropEvent* e) {
    // A drop from elsewhere is a paste: Qt's own drop puts the text under the
    // rule at the drop's place, or the box says why it refuses it.
    if (e->source() == this || isReadOnly() || !e->mimeData()->hasText()) {
        QLineEdit::dropEvent(e);
        return;
    }
    const tervano::Einfuegung einfuegung = tervano::einfuegen(ansicht(e->mimeData()->text()));
    if (einfuegung.ablehnung) {
        QDragLeaveEvent weg;
        QLineEdit::dragLeaveEvent(&weg); // the drop caret goes
        e->ignore();
        if (melde_) melde_(qtext(*einfuegung.ablehnung));
        return;
    }
    QMimeData umgesetzt;
    umgesetzt.setText(qtext(einfuegung.text));
    QDropEvent fallen(e->position(), e->possibleActions(), &umgesetzt, e->buttons(), e->modifiers(),
                      e->type());
    fallen.setDropAction(e->dropAction());
    QLineEdit::dropEvent(&fallen);
    if (!fallen.isAccepted()) {
        e->ignore();
        return;
    }
    e->setDropAction(fallen.dropAction());
    e->accept();
    schliesseAb();
}

void FormelZeile::tippe(QStringView zeichen) {
    const QPointer<FormelZeile> selbst(this);
    for (qsizetype i = 0; i < zeichen.size() && selbst; ++i) {
        // A character beyond 16 bits has no key code; it is typed as it is.
        if (zeichen[i].isHighSurrogate() && i + 1 < zeichen.size() &&
            zeichen[i + 1].isLowSurrogate()) {
            tippeZeichen(zeichen.sliced(i++, 2).toString());
            continue;
        }
        short KeyAnsi = static_cast<short>(zeichen[i].unicode());
        if (tastendruck_) {
            tastendruck_(KeyAnsi);
            if (!selbst) return;
        } else if (KeyAnsi == u',' && tervano::kommaIstDezimalpunkt(ansicht(vorDerEingabe()))) {
            KeyAnsi = u'.';
        }
        if (KeyAnsi == 0 || KeyAnsi == 13 || KeyAnsi == 27) continue;
        tippeZeichen(QString(QChar(static_cast<char16_t>(KeyAnsi))));
    }
}

void FormelZeile::tippeZeichen(const QString& zeichen) {
    if (isReadOnly()) return;
    insert(zeichen);
    wendeRegelAn(std::size_t(cursorPosition()));
}

bool FormelZeile::drueckeTasten(QStringView tasten) {
    const auto zerlegt = zerlegeTasten(tasten);
    if (!zerlegt) return false;
    const QPointer<FormelZeile> selbst(this);
    for (const Taste& t : *zerlegt) {
        if (!selbst) break;
        switch (t.art) {
        case Taste::Art::Zeichen:
            tippe(QStringView(&t.zeichen, 1));
            break;
        case Taste::Art::Ruecktaste:
            if (tastendruck_) {
                short KeyAnsi = 8;
                tastendruck_(KeyAnsi);
                if (!selbst) return true;
            }
            backspace();
            break;
        case Taste::Art::Entfernen:
            del();
            break;
        }
    }
    return true;
}

void FormelZeile::fuegeEin(const QString& eingefuegt) {
    if (isReadOnly()) return;
    const tervano::Einfuegung einfuegung = tervano::einfuegen(ansicht(eingefuegt));
    if (einfuegung.ablehnung) {
        if (melde_) melde_(qtext(*einfuegung.ablehnung));
        return;
    }
    insert(qtext(einfuegung.text));
    schliesseAb();
}

void FormelZeile::schliesseAb() {
    wendeRegelAn(tervano::kKeineStelle);
}

QString FormelZeile::vorDerEingabe() const {
    return text().left(hasSelectedText() ? selectionStart() : cursorPosition());
}

void FormelZeile::wendeRegelAn(std::size_t offen) {
    const QString alt = text();
    const tervano::TextView a = ansicht(alt);
    std::size_t stelle = std::size_t(cursorPosition());
    const tervano::Text neu = tervano::eingabeRegel(a, stelle, offen);
    if (neu == a) return;
    // Only the part that changed is replaced, in one step that Undo takes back.
    std::size_t vorne = 0;
    while (vorne < a.size() && vorne < neu.size() && a[vorne] == neu[vorne])
        ++vorne;
    std::size_t hinten = 0;
    while (hinten < a.size() - vorne && hinten < neu.size() - vorne &&
           a[a.size() - 1 - hinten] == neu[neu.size() - 1 - hinten])
        ++hinten;
    setSelection(int(vorne), int(a.size() - vorne - hinten));
    insert(QString::fromUtf16(neu.data() + vorne, qsizetype(neu.size() - vorne - hinten)));
    setCursorPosition(int(stelle));
}

std::optional<std::pair<qsizetype, qsizetype>> zahlBei(QStringView t, qsizetype zeichen) {
    const tervano::TextView text = ansicht(t);
    for (qsizetype i = 0; i < t.size();) {
        // An exponent's letter counts with its digits only: "2E" selects
        // the "2", as the word after it may still be typed.
        const auto ende = qsizetype(tervano::zahlumfang(text, std::size_t(i)).endeMitZiffern());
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

void zeigeZeile(QLabel* zeile, const QString& text) {
    const QString sichtbar = text.size() > kLangerText ? text.first(kLangerText) : text;
    zeile->setText(sichtbar);
    zeile->setAccessibleDescription(sichtbar);
}

} // namespace tervano::ui
