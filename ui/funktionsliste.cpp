// SPDX-License-Identifier: GPL-3.0-or-later
#include "funktionsliste.h"

#include "fonts.h"
#include "qtext.h"
#include "zugang.h"

#include <tervano/funktionen.h>

#include <QStyledItemDelegate>

namespace tervano::ui {

namespace {

// The classic list face showed exactly ten rows.
constexpr int kSichtbareZeilen = 10;

// Rows of one height, so that a whole number of them fills the list.
class ZeilenHoehe : public QStyledItemDelegate {
  public:
    explicit ZeilenHoehe(QListWidget* liste) : QStyledItemDelegate(liste), liste_(liste) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(),
                liste_->contentsRect().height() / kSichtbareZeilen};
    }

  private:
    const QListWidget* liste_;
};

} // namespace

FunktionsListe::FunktionsListe(QWidget* eltern) : QListWidget(eltern) {
    setFont(schrift("System", 9.75, true));
    setItemDelegate(new ZeilenHoehe(this));
    setUniformItemSizes(true);
    aktuellNurMitFokus(this);
    connect(this, &QListWidget::itemDoubleClicked, this, &FunktionsListe::gewaehlt);
}

void FunktionsListe::fuelle() {
    for (const Funktionscode& f : funktionscodes())
        if (f.imFenster) addItem(qtext(f.code) + QStringLiteral("( )"));
}

bool FunktionsListe::event(QEvent* e) {
    // A screen reader says the tool tip as the list's description.
    if (e->type() == QEvent::ToolTipChange) setAccessibleDescription(toolTip());
    // Enter takes the current entry, as a double click does.
    if (istEnter(*e) && currentItem()) {
        currentItem()->setSelected(true);
        emit gewaehlt();
        return true;
    }
    return QListWidget::event(e);
}

} // namespace tervano::ui
