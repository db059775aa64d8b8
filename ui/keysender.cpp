// SPDX-License-Identifier: GPL-3.0-or-later
#include "keysender.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace tervano::ui {

namespace {

bool einfachesZeichen(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') ||
           u == u'-' || u == u'*' || u == u'/' || u == u'.' || u == u' ';
}

Taste zeichenTaste(QChar c) {
    return Taste{Taste::Art::Zeichen, c};
}

// Qt's key codes for printable ASCII are the upper-case character codes.
int tastenCode(const Taste& t) {
    switch (t.art) {
    case Taste::Art::Ruecktaste:
        return Qt::Key_Backspace;
    case Taste::Art::Entfernen:
        return Qt::Key_Delete;
    case Taste::Art::Zeichen:
        break;
    }
    return t.zeichen.toUpper().unicode();
}

// The text a keyboard would attach, so the receiver sees the same codes as
// for real keys (Backspace 8, Delete 127).
QString tastenText(const Taste& t) {
    switch (t.art) {
    case Taste::Art::Ruecktaste:
        return QString(QChar(0x08));
    case Taste::Art::Entfernen:
        return QString(QChar(0x7f));
    case Taste::Art::Zeichen:
        break;
    }
    return QString(t.zeichen);
}

} // namespace

std::optional<QList<Taste>> zerlegeTasten(QStringView tasten) {
    QList<Taste> ergebnis;
    int offeneGruppen = 0;
    qsizetype i = 0;
    while (i < tasten.size()) {
        const QChar c = tasten[i];
        if (c == u'{') {
            const qsizetype ende = tasten.indexOf(u'}', i + 2);
            if (ende < 0) return std::nullopt;
            const QStringView code = tasten.sliced(i + 1, ende - i - 1);
            if (code == u"BS") {
                ergebnis.append(Taste{Taste::Art::Ruecktaste, {}});
            } else if (code == u"DEL") {
                ergebnis.append(Taste{Taste::Art::Entfernen, {}});
            } else if (code.size() == 1 && QStringView(u"+^()").contains(code[0])) {
                ergebnis.append(zeichenTaste(code[0]));
            } else {
                return std::nullopt;
            }
            i = ende + 1;
            continue;
        }
        if (c == u'(') {
            ++offeneGruppen;
        } else if (c == u')') {
            if (offeneGruppen == 0) return std::nullopt;
            --offeneGruppen;
        } else if (einfachesZeichen(c)) {
            ergebnis.append(zeichenTaste(c));
        } else {
            return std::nullopt;
        }
        ++i;
    }
    if (offeneGruppen != 0) return std::nullopt;
    return ergebnis;
}

void sendeTasten(const QList<Taste>& tasten, QWidget* ziel) {
    // A key may close the window; stop rather than touch a deleted widget.
    const QPointer<QWidget> empfaenger(ziel);
    for (const Taste& t : tasten) {
        if (!empfaenger) return;
        const int code = tastenCode(t);
        const QString text = tastenText(t);
        const Qt::KeyboardModifiers mod = (t.art == Taste::Art::Zeichen && t.zeichen.isUpper())
                                              ? Qt::ShiftModifier
                                              : Qt::NoModifier;
        QKeyEvent druck(QEvent::KeyPress, code, mod, text);
        QCoreApplication::sendEvent(empfaenger, &druck);
        if (!empfaenger) return;
        QKeyEvent los(QEvent::KeyRelease, code, mod, text);
        QCoreApplication::sendEvent(empfaenger, &los);
    }
}

bool sendeTasten(QStringView tasten) {
    const auto zerlegt = zerlegeTasten(tasten);
    QWidget* ziel = QApplication::focusWidget();
    if (!zerlegt || !ziel) return false;
    sendeTasten(*zerlegt, ziel);
    return true;
}

} // namespace tervano::ui
