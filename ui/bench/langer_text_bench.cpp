// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-window figures for very long formulas: the time from Enter to the
// repainted window, and the processor time the idle window then takes.
//
//   langer_text_bench [SECONDS_IDLE]
//
// Run it on the window system to measure (QT_QPA_PLATFORM=xcb under Xvfb, or
// offscreen). Prints one line per length.
#include "anwendung.h"
#include "parserform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

namespace {

double prozessorSekunden() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
           double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Set up as the program itself is.
    tervano::ui::richteAnwendungEin(app, false);
    const int ruhe = argc > 1 ? std::atoi(argv[1]) : 5;

    for (const qsizetype laenge : {qsizetype(32'000), qsizetype(1'000'000)}) {
        auto* form = new ParserForm;
        form->show();
        if (!QTest::qWaitForWindowExposed(form)) return 1;
        auto* text2 = form->findChild<QLineEdit*>(QStringLiteral("Text2"));
        text2->setFocus();
        // "1+1+1+...": a formula the engine turns down for its length.
        QString formel(laenge, QLatin1Char('+'));
        for (qsizetype i = 0; i < laenge; i += 2)
            formel[i] = QLatin1Char('1');
        text2->setText(formel);
        QTest::qWait(200);

        QElapsedTimer uhr;
        uhr.start();
        QTest::keyClick(text2, Qt::Key_Return);
        form->repaint(); // the whole window, more than Enter needs
        QApplication::sync();
        const double enterMs = double(uhr.nsecsElapsed()) / 1e6;

        const double cpu0 = prozessorSekunden();
        uhr.restart();
        QTest::qWait(ruhe * 1000);
        const double leerlauf = (prozessorSekunden() - cpu0) / (double(uhr.elapsed()) / 1000.0);
        std::printf(
            "%7lld characters: Enter to repainted window %7.1f ms, idle %5.1f %% of a core\n",
            static_cast<long long>(laenge), enterMs, leerlauf * 100.0);
        delete form;
    }
    return 0;
}
