// SPDX-License-Identifier: GPL-3.0-or-later
// The about window: title, version, description, rights and comments of the
// program, beside a picture and under the logo, with an end button.
#pragma once

#include "zentrierung.h"

#include <appidentity.h>

#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

class QLabel;

namespace Ui {
class fInfo;
}

class fInfo : public QWidget {
    Q_OBJECT

  public:
    // Shows the about window without blocking and without an owner, so it
    // outlives the main window. Creates it (and composes its texts) only if
    // it is not open; otherwise just brings it to the front.
    static fInfo* oeffnen();
    // The open about window, or nullptr.
    static fInfo* offen();

    ~fInfo() override;

    // Composes the caption and the label texts from the program's identity.
    void Form_Load();
    // The same composition from any record, so other values can be tried.
    void setzeTexte(const tervano::AppIdentityRecord& id);

  public slots:
    void Ende_Click();

  protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;

  private:
    fInfo();
    void setzeSchriftenUndFarben();
    void passeGrundAn();
    // The lines under the title, top to bottom.
    std::array<QLabel*, 4> textzeilen() const;

    std::unique_ptr<Ui::fInfo> ui;
    // The window names no owner: it is centred on the free part of the screen.
    tervano::ui::RahmenZentrierung zentrierung_{tervano::ui::Mitte::Arbeitsflaeche};
    static QPointer<fInfo> offen_;
};
