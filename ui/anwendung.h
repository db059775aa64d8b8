// SPDX-License-Identifier: GPL-3.0-or-later
// What the program sets up once, before its first window opens, and what it
// tells screen readers beyond the accessibility Qt gives every widget.
#pragma once

#include <QAccessible>

class QAbstractItemView;
class QApplication;
class QWidget;

namespace tervano::ui {

// True when the user picked a widget style (-style on the command line or
// QT_STYLE_OVERRIDE). Look before QApplication exists: it takes "-style" off
// the command line while it starts.
bool stilGewaehlt(int argc, char* argv[]);

// Fonts, style, Qt's own texts in German, the program icon and the names the
// desktop knows the program by. The translator it installs belongs to `app`.
void richteAnwendungEin(QApplication& app, bool eigenerStil);

// The role screen readers get for `w` from now on, in place of the one Qt
// gives its kind of widget (a plain window is a mere "filler" there).
void setzeRolle(QWidget* w, QAccessible::Role rolle);

// Tells screen readers that a message has just appeared in `meldung`, a
// widget with the role QAccessible::Notification: they speak its name and
// description wherever the focus is.
void meldeAn(QWidget* meldung);

// Qt reports the current entry of an item view as focused even while
// another control has the focus, and when the view gets the focus, screen
// readers hear only the view. The view given here has no current entry while
// it has no focus, gets its entry back with the focus, and that entry is
// then reported as focused.
void aktuellNurMitFokus(QAbstractItemView* ansicht);

} // namespace tervano::ui
