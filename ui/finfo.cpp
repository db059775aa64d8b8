// SPDX-License-Identifier: GPL-3.0-or-later
#include "finfo.h"

#include "bilder.h"
#include "farben.h"
#include "fensterart.h"
#include "fonts.h"
#include "qtext.h"
#include "ui_fInfo.h"
#include "zugang.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>

namespace {

using tervano::ui::qtext;
using tervano::ui::schrift;

void setzeTextfarbe(QWidget* w, QColor farbe) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, farbe);
    w->setPalette(p);
}

} // namespace

QPointer<fInfo> fInfo::offen_;

fInfo* fInfo::oeffnen() {
    if (!offen_) {
        offen_ = new fInfo;
        offen_->zentrierung_.zentriere(*offen_);
    }
    if (offen_->isMinimized())
        offen_->showNormal();
    else
        offen_->show();
    offen_->raise();
    offen_->activateWindow();
    return offen_;
}

fInfo* fInfo::offen() {
    return offen_;
}

fInfo::fInfo() : QWidget(nullptr), ui(std::make_unique<Ui::fInfo>()) {
    // A dialog to screen readers, which read its texts when it opens.
    tervano::ui::setzeRolle(this, QAccessible::Dialog);
    tervano::ui::registriereSchriften();
    ui->setupUi(this);
    // The pictures at the screen's pixel density, never smoothed.
    setWindowIcon(tervano::ui::symbol("gluehbirne"));
    ui->Ende->setIcon(tervano::ui::symbol("ende"));
    tervano::ui::zeigeBild(ui->Image1, "computer");
    // Fixed single border with caption and close box, no minimise or maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Closing unloads the window; nothing of it survives.
    setAttribute(Qt::WA_DeleteOnClose);
    // Some window managers maximise all the same.
    tervano::ui::bleibtUnmaximiert(this);
    setzeSchriftenUndFarben();
    connect(ui->Ende, &QPushButton::clicked, this, &fInfo::Ende_Click);
    // The end button is the only control that takes the focus.
    ui->Ende->setFocus(Qt::OtherFocusReason);
    // The lines under the title are the dialog's text: screen readers read
    // them as its description when it opens. As labels, a reader would pick
    // out only those of three words or more.
    for (QLabel* zeile : textzeilen())
        tervano::ui::setzeRolle(zeile, QAccessible::Paragraph);
    Form_Load();
}

fInfo::~fInfo() = default;

void fInfo::setzeSchriftenUndFarben() {
    // The .ui format stores whole points only, so the faces are set here.
    setFont(schrift("MS Sans Serif", 9.75, true));
    ui->lblTitle->setFont(schrift("Times New Roman", 26.25, true, true));
    ui->lblDescription->setFont(schrift("MS Sans Serif", 8.25, true));
    ui->lbCopy->setFont(schrift("MS Sans Serif", 9.75, false));
    ui->lbCopy2->setFont(schrift("MS Sans Serif", 8.25, true));

    setzeTextfarbe(ui->lblTitle, QColor(128, 128, 128));
    setzeTextfarbe(ui->lblDescription, QColor(0, 0, 0));
    // Labels are see-through: the window's background and the logo show.
    for (QWidget* w :
         {ui->lblTitle, ui->lblVersion, ui->lblDescription, ui->lbCopy, ui->lbCopy2, ui->Image1})
        w->setAutoFillBackground(false);
    passeGrundAn();
}

void fInfo::passeGrundAn() {
    // The title's grey and the description's black were laid out for a light
    // window; under a dark colour scheme the about window stays light.
    tervano::ui::bleibHell(this, ui->lblDescription->palette().color(QPalette::WindowText),
                           QApplication::palette(this).color(QPalette::Window));
}

void fInfo::Form_Load() {
    setzeTexte(tervano::AppIdentity);
}

void fInfo::setzeTexte(const tervano::AppIdentityRecord& id) {
    setWindowTitle(QStringLiteral("Über ") + qtext(id.Title) + QStringLiteral("..."));
    ui->lblVersion->setText(QStringLiteral("Version ") + QString::number(id.Major) +
                            QLatin1Char('.') + QString::number(id.Minor) + QLatin1Char('.') +
                            QString::number(id.Revision));
    ui->lblTitle->setText(qtext(id.Title));
    ui->lblDescription->setText(qtext(id.FileDescription));
    ui->lbCopy->setText(QStringLiteral("\u00A9 ") + qtext(id.LegalCopyright));
    ui->lbCopy2->setText(qtext(id.Comments));
    QStringList text;
    for (const QLabel* zeile : textzeilen())
        if (!zeile->text().isEmpty()) text.append(zeile->text());
    setAccessibleDescription(text.join(QStringLiteral(", ")));
}

std::array<QLabel*, 4> fInfo::textzeilen() const {
    return {ui->lblVersion, ui->lblDescription, ui->lbCopy, ui->lbCopy2};
}

bool fInfo::event(QEvent* e) {
    // A deferred delete ends the window inside QWidget::event; nothing of it
    // may be touched afterwards.
    if (e->type() == QEvent::DeferredDelete) return QWidget::event(e);
    const bool erledigt = QWidget::event(e);
    // Qt resolves the new palette here and tells no change handler of it.
    if (e->type() == QEvent::ApplicationPaletteChange) passeGrundAn();
    zentrierung_.beiEreignis(*this, *e);
    return erledigt;
}

void fInfo::Ende_Click() {
    close();
}

void fInfo::keyPressEvent(QKeyEvent* e) {
    // Esc ends the window as the end button does, like any dialog's Esc.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        Ende_Click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void fInfo::paintEvent(QPaintEvent* e) {
    QWidget::paintEvent(e);
    // The logo is the window's background picture: unscaled, in the corner.
    QPainter p(this);
    p.drawPixmap(0, 0, tervano::ui::bild("logo", devicePixelRatioF()));
}

void fInfo::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    // The window is gone from now on, even before Qt deletes the object: the
    // next opening builds a fresh one.
    if (e->isAccepted() && offen_ == this) offen_ = nullptr;
}
