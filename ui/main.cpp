// SPDX-License-Identifier: GPL-3.0-or-later
#include "anwendung.h"
#include "parserform.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    tervano::ui::waehleSchriftwerk();
    const bool eigenerStil = tervano::ui::stilGewaehlt(argc, argv);
    QApplication app(argc, argv);
    tervano::ui::richteAnwendungEin(app, eigenerStil);

    // Deletes itself when closed (WA_DeleteOnClose); the program ends when
    // its last window has gone.
    auto* fenster = new ParserForm;
    fenster->show();
    return QApplication::exec();
}
