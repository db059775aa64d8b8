// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's function list: the engine's functions that the window
// offers, ten rows to the list's height, taken by double click or Enter.
#pragma once

#include <QListWidget>

namespace tervano::ui {

class FunktionsListe : public QListWidget {
    Q_OBJECT

  public:
    explicit FunktionsListe(QWidget* eltern = nullptr);

    // Appends an entry "CODE( )" for each function the window offers, in the
    // engine's order.
    void fuelle();

  signals:
    // An entry is to be taken: it was double-clicked, or Enter was pressed
    // on the current entry, which is then the selected one too.
    void gewaehlt();

  protected:
    bool event(QEvent* e) override;
};

} // namespace tervano::ui
