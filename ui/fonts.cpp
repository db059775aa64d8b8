// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QStringList>

#include <array>
#include <cstring>

namespace tervano::ui {

namespace {

struct Ersatz {
    const char* name; // as the layouts give it
    std::array<const char*, 2> staende;
    const char* windows; // its nearest among Windows' own faces
};

// Liberation Sans keeps the narrow proportions of the old sans faces, so the
// captions fit the keys; DejaVu is there on nearly every system. The formula
// box must stay fixed pitch. The pi key shows U+03C0 itself, so an ordinary
// face with Greek will do; a real symbol face would map letters to other
// glyphs. Liberation Serif has the widths of the classic serif face, so the
// about window's title fills its label as intended.
//
// On Windows the layouts' own faces come first, then their outline heirs
// (the old bitmap faces are gone from some installations), then the same
// stand-ins, for a Windows without any of them (Wine has none).
constexpr std::array<Ersatz, 5> ersaetze{{
    {"MS Sans Serif", {"Liberation Sans", "DejaVu Sans"}, "Microsoft Sans Serif"},
    {"System", {"Liberation Sans", "DejaVu Sans"}, "Microsoft Sans Serif"},
    {"Fixedsys", {"Liberation Mono", "DejaVu Sans Mono"}, "Consolas"},
    {"Symbol", {"Liberation Sans", "DejaVu Sans"}, "Arial"},
    {"Times New Roman", {"Liberation Serif", "DejaVu Serif"}, "Times New Roman"},
}};

// The families of the faces that came with the program (see
// ladeBeigelegteSchriften).
QStringList& beigelegte() {
    static QStringList familien;
    return familien;
}

// The faces to try for a layout name, best first.
QStringList kandidaten(const Ersatz& e) {
    QStringList k;
#ifdef Q_OS_WIN
    k << QString::fromLatin1(e.name);
    // A stand-in that came with the program goes before the outline heir:
    // it has the widths and weights the window has on Linux.
    for (const char* stand : e.staende)
        if (beigelegte().contains(QString::fromLatin1(stand), Qt::CaseInsensitive))
            k << QString::fromLatin1(stand);
    k << QString::fromLatin1(e.windows);
#endif
    for (const char* stand : e.staende)
        if (!k.contains(QString::fromLatin1(stand))) k << QString::fromLatin1(stand);
    return k;
}

// For each layout name the first of its stand-ins that is installed, or the
// name itself when none is. Looked up once: a font that names a face the
// system lacks makes Qt sort all the system's faces for a fallback each time
// a new one is loaded.
const std::array<QString, ersaetze.size()>& gesichter() {
    static const std::array<QString, ersaetze.size()> gefunden = [] {
        const QStringList vorhanden = QFontDatabase::families();
        std::array<QString, ersaetze.size()> g;
        for (std::size_t i = 0; i < ersaetze.size(); ++i) {
            g[i] = QString::fromLatin1(ersaetze[i].name);
            for (const QString& stand : kandidaten(ersaetze[i]))
                if (vorhanden.contains(stand, Qt::CaseInsensitive)) {
                    g[i] = stand;
                    break;
                }
        }
        return g;
    }();
    return gefunden;
}

} // namespace

QStringList ladeBeigelegteSchriften(const QString& ordner) {
    QStringList geladen;
    if (QFontDatabase::families().contains(QStringLiteral("MS Sans Serif"), Qt::CaseInsensitive))
        return geladen;
    const QDir dir(ordner);
    // By name, so that the same folder always gives the same order.
    for (const QString& datei :
         dir.entryList({QStringLiteral("*.ttf")}, QDir::Files | QDir::Readable, QDir::Name)) {
        const int id = QFontDatabase::addApplicationFont(dir.filePath(datei));
        for (const QString& familie : QFontDatabase::applicationFontFamilies(id))
            if (!geladen.contains(familie)) geladen << familie;
    }
    for (const QString& familie : geladen)
        if (!beigelegte().contains(familie)) beigelegte() << familie;
    return geladen;
}

void registriereSchriften() {
    static bool erledigt = false;
    if (erledigt) return;
    erledigt = true;
    // For whatever names a layout face without going through schrift().
    for (const Ersatz& e : ersaetze) {
        QStringList staende = kandidaten(e);
        staende.removeAll(QString::fromLatin1(e.name));
        QFont::insertSubstitutions(QString::fromLatin1(e.name), staende);
    }
}

QFont schrift(const char* familie, qreal punkte, bool fett, bool kursiv) {
    QString gesicht = QString::fromLatin1(familie);
    for (std::size_t i = 0; i < ersaetze.size(); ++i)
        if (std::strcmp(ersaetze[i].name, familie) == 0) gesicht = gesichter()[i];
    QFont f(gesicht);
    f.setPointSizeF(punkte);
    f.setBold(fett);
    f.setItalic(kursiv);
    return f;
}

} // namespace tervano::ui
