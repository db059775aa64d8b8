// SPDX-License-Identifier: GPL-3.0-or-later
// What both windows need to keep their fixed size under every window system.
#pragma once

class QWidget;

namespace tervano::ui {

// True when the program runs as a client of a Wayland compositor. There the
// compositor alone places windows: a client cannot move them.
bool aufWayland();

// Keeps a window of fixed size (minimum = maximum) from ever being
// maximised, whoever asks for it, on every window system.
void bleibtUnmaximiert(QWidget* fenster);

} // namespace tervano::ui
