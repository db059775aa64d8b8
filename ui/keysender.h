// SPDX-License-Identifier: GPL-3.0-or-later
// Key strings: the small key language the keypad and the function list use to
// type into the formula box (FormelZeile::drueckeTasten), parsed apart from
// the box so the parsing can be checked without a window.
#pragma once

#include <QChar>
#include <QList>
#include <QStringView>

#include <optional>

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

} // namespace tervano::ui
