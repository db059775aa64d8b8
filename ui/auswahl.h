// SPDX-License-Identifier: GPL-3.0-or-later
// Caret and selection of a text box kept while another control has the focus.
#pragma once

class QLineEdit;

namespace tervano::ui {

// Qt's line edit drops its selection when it loses the focus, and selects
// everything when Tab brings the focus back. The box given here keeps caret and
// selection while another control has the focus and gets them back with it,
// so a keypad key clicked after selecting replaces the selection.
void behaeltAuswahl(QLineEdit* box);

} // namespace tervano::ui
