// SPDX-License-Identifier: GPL-3.0-or-later
// What the program tells screen readers beyond the accessibility Qt gives
// every widget: the application's name, roles of its own for some widgets,
// messages, and the current entry of a list.
#pragma once

#include <QAccessible>

class QAbstractItemView;
class QEvent;
class QWidget;

namespace tervano::ui {

// Hands Qt the program's own accessible interfaces: the application named
// by its title, and the roles given with setzeRolle. Once for the program;
// later calls do nothing.
void installiereZugang();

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

// Whether `e` presses Enter or Return, not repeated: the key that works a
// focused control from the keyboard as a click does.
bool istEnter(const QEvent& e);

} // namespace tervano::ui
