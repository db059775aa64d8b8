// SPDX-License-Identifier: GPL-3.0-or-later
// Key strings: the small key language the keypad and the function list use to
// type into the focused control, parsed apart from delivery so the parsing
// can be checked without a window.
#pragma once

#include <QChar>
#include <QList>
#include <QStringView>

#include <optional>

class QWidget;

namespace tervano::ui {

struct Taste {
    enum class Art { Zeichen, Ruecktaste, Entfernen };
    Art art = Art::Zeichen;
    QChar zeichen; // only for Art::Zeichen

    friend bool operator==(const Taste&, const Taste&) = default;
};

// Forms understood: letters, digits, "-", "*", "/", "." and the blank stand
// for themselves; "{+}", "{^}", "{(}", "{)}" type that one character; "{BS}"
// is Backspace, "{DEL}" Delete; "( ... )" groups keys and types nothing
// itself. Anything else (an unknown brace code, an unbalanced bracket, a bare
// "+", "^", "%", "~", "{", "}") makes the whole string invalid.
std::optional<QList<Taste>> zerlegeTasten(QStringView tasten);

// Presses and releases each key, in order, on `ziel`, returning only after
// every key has been handled there. Nothing happens without a target.
void sendeTasten(const QList<Taste>& tasten, QWidget* ziel);

// Parses `tasten` and sends them to the widget that has the keyboard focus.
// Returns false, having sent nothing, when the string is invalid or no
// widget has the focus.
bool sendeTasten(QStringView tasten);

} // namespace tervano::ui
