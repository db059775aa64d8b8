// SPDX-License-Identifier: GPL-3.0-or-later
#include "keysender.h"

#include <tervano/zahlen.h>

namespace tervano::ui {

namespace {

// True only for the characters that type themselves: ASCII letters, the characters the engine
// counts as digits, and "-", "*", "/", "." and the blank.
bool einfachesZeichen(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || tervano::istZiffer(u) ||
           u == u'-' || u == u'*' || u == u'/' || u == u'.' || u == u' ';
}

Taste zeichenTaste(QChar c) {
    return Taste{Taste::Art::Zeichen, c};
}

} // namespace

std::optional<QList<Taste>> zerlegeTasten(QStringView tasten) {
    QList<Taste> ergebnis;
    int offeneGruppen = 0;
    qsizetype i = 0;
    while (i < tasten.size()) {
        const QChar c = tasten[i];
        if (c == u'{') {
            // The search starts two past the brace, so a code has at least one character; "{)}" at
            // 0 finds the closing brace at 2 and reads the code ")".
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
            // Parsing resumes after the closing brace; a brace code never changes the group count,
            // so "{(}" needs no ")".
            i = ende + 1;
            continue;
        }
        // Bare brackets only track nesting and add no key; a ")" with none open, or any left open
        // at the end, rejects the whole string.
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

} // namespace tervano::ui
