// SPDX-License-Identifier: GPL-3.0-or-later
#include "anwendung.h"

#include "bilder.h"
#include "fonts.h"
#include "qtext.h"
#include "zugang.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <appidentity.h>

#include <cstring>

namespace tervano::ui {

void waehleSchriftwerk() {
#ifdef Q_OS_WIN
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
#endif
}

bool stilGewaehlt(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsEmpty("QT_STYLE_OVERRIDE")) return true;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "-style", 6) == 0 || std::strncmp(argv[i], "--style", 7) == 0)
            return true;
    return false;
}

void richteAnwendungEin(QApplication& app, bool eigenerStil) {
#ifdef Q_OS_WIN
    // The faces installed beside the program, for a Windows without the
    // layout's own (see ui/CMakeLists.txt).
    ladeBeigelegteSchriften(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
#endif
    // Before the first window, so its fonts resolve to the stand-ins.
    registriereSchriften();
    // The main window's own face, so that the face of a control created
    // before it takes its window's font is one that is loaded anyway; the
    // system's default face is never loaded.
    QApplication::setFont(fensterSchrift());
    // The layout was drawn for classic controls: frame captions on the frame
    // line, plain 3-D buttons.
    if (!eigenerStil) QApplication::setStyle(QStringLiteral("Windows"));
    // Tool tips and menus keep the classic regular face, loaded only when
    // the first of them shows. After the style, which resets such fonts.
    const QFont klassisch = schrift("MS Sans Serif", 8.25, false);
    QApplication::setFont(klassisch, "QTipLabel");
    QApplication::setFont(klassisch, "QMenu");

    // Qt's own texts (the formula box's context menu, for one) in German.
    auto* qtTexte = new QTranslator(&app);
    if (qtTexte->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                      QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTexte);

    QApplication::setWindowIcon(symbol("rechner"));
    // One name for the desktop entry, the Wayland app id and the X11 window
    // class (taken from the application name), so docks match the windows
    // to their launcher.
    const QString appId = qtext(AppIdentity.AppId);
    QGuiApplication::setDesktopFileName(appId);
    QCoreApplication::setApplicationName(appId);
    installiereZugang();
}

} // namespace tervano::ui
