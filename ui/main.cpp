// SPDX-License-Identifier: GPL-3.0-or-later
#include "bilder.h"
#include "fonts.h"
#include "parserform.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <appidentity.h>

#include <cstring>

namespace {

// Qt takes "-style" off the command line while it starts, so look first.
bool stilGewaehlt(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsEmpty("QT_STYLE_OVERRIDE")) return true;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "-style", 6) == 0 || std::strncmp(argv[i], "--style", 7) == 0)
            return true;
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    const bool eigenerStil = stilGewaehlt(argc, argv);
    QApplication app(argc, argv);
    // Before the first window, so its fonts resolve to the stand-ins.
    tervano::ui::registriereSchriften();
    // Tool tips and Qt's own dialogs in the classic face too; loading the
    // system's default face as well would cost memory for nothing.
    QApplication::setFont(tervano::ui::schrift("MS Sans Serif", 8.25, false));
    // The layout was drawn for classic controls: frame captions on the frame
    // line, plain 3-D buttons.
    if (!eigenerStil) QApplication::setStyle(QStringLiteral("Windows"));

    // --- Start-up: Qt's own texts in German, program icon, desktop id -------
    QTranslator qtTexte;
    if (qtTexte.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexte);
    QApplication::setWindowIcon(tervano::ui::symbol("rechner"));
    QGuiApplication::setDesktopFileName(tervano::ui::qtext(tervano::AppIdentity.AppId));
    // --- end of start-up block --------------------------------------------

    // Deletes itself when closed (WA_DeleteOnClose); the program ends when
    // its last window has gone.
    auto* fenster = new ParserForm;
    fenster->show();
    return QApplication::exec();
}
