// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

#include <QFont>
#include <QStringList>

namespace tervano::ui {

void registriereSchriften() {
    static bool erledigt = false;
    if (erledigt) return;
    erledigt = true;

    // Liberation Sans keeps the narrow proportions of the old sans faces, so
    // the captions fit the keys; DejaVu is there on nearly every system.
    const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
    QFont::insertSubstitutions(QStringLiteral("System"), sans);
    // The formula box must stay fixed pitch.
    QFont::insertSubstitutions(QStringLiteral("Fixedsys"), {QStringLiteral("Liberation Mono"),
                                                            QStringLiteral("DejaVu Sans Mono")});
    // The pi key shows U+03C0 itself, so an ordinary face with Greek will do;
    // a real symbol face would map letters to other glyphs.
    QFont::insertSubstitutions(QStringLiteral("Symbol"), sans);
    // Liberation Serif has the widths of the classic serif face, so the about
    // window's title fills its label as intended.
    QFont::insertSubstitutions(
        QStringLiteral("Times New Roman"),
        {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
}

QFont schrift(const char* familie, qreal punkte, bool fett, bool kursiv) {
    QFont f(QString::fromLatin1(familie));
    f.setPointSizeF(punkte);
    f.setBold(fett);
    f.setItalic(kursiv);
    return f;
}

} // namespace tervano::ui
