// SPDX-License-Identifier: GPL-3.0-or-later
// QtFloor: the smallest "calculator-shaped" Qt 6 Widgets program.
// One QWidget (451 x 269), one QLineEdit, 30 QPushButtons, nothing else.
// It is the physical floor for a Qt Widgets app's startup time and memory.
//
//   ./qtfloor                     show the window and run until killed
//   ./qtfloor --quit-after-show   show the window, quit 0 ms later (exit 0)
#include <QApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <cstring>

int main(int argc, char* argv[]) {
    bool quitAfterShow = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--quit-after-show") == 0) quitAfterShow = true;

    QApplication app(argc, argv);

    QWidget w;
    w.setWindowTitle(QStringLiteral("QtFloor"));
    auto* grid = new QGridLayout(&w);
    grid->addWidget(new QLineEdit, 0, 0, 1, 6);

    static const char* const labels[30] = {
        "7",   "8",    "9",    "/",   "sin", "asin", "4",   "5",    "6",   "*",
        "cos", "acos", "1",    "2",   "3",   "-",    "tan", "atan", "0",   ".",
        "=",   "+",    "sqrt", "x^2", "(",   ")",    "C",   "AC",   "gon", "deg"};
    for (int i = 0; i < 30; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(labels[i]));
        // Let the keypad shrink to the window instead of widening it.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        grid->addWidget(b, 1 + i / 6, i % 6);
    }

    w.resize(451, 269);
    w.show();

    if (quitAfterShow) QTimer::singleShot(0, &app, &QCoreApplication::quit);

    return app.exec();
}
