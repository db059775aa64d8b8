// SPDX-License-Identifier: GPL-3.0-or-later
// What the program sets up once, before its first window opens.
#pragma once

class QApplication;

namespace tervano::ui {

// True when the user picked a widget style (-style on the command line or
// QT_STYLE_OVERRIDE). Look before QApplication exists: it takes "-style" off
// the command line while it starts.
bool stilGewaehlt(int argc, char* argv[]);

// Fonts, style, Qt's own texts in German, the program icon, the names the
// desktop knows the program by and what screen readers are told. The
// translator it installs belongs to `app`.
void richteAnwendungEin(QApplication& app, bool eigenerStil);

} // namespace tervano::ui
