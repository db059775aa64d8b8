// SPDX-License-Identifier: GPL-3.0-or-later
// What the program sets up once, before its first window opens.
#pragma once

class QApplication;

namespace tervano::ui {

// Before QApplication exists: on Windows, Qt's FreeType rasteriser instead
// of GDI, unless a platform was chosen (QT_QPA_PLATFORM; "-platform" on the
// command line wins anyway). Qt blends GDI's grey glyphs through a gamma
// made for Windows' own text, and wherever GDI's grey differs from that
// (Wine's does) every stroke comes out a shade thinner, bold captions
// looking regular; FreeType draws the faces with the stroke widths of their
// outlines, as on Linux.
void waehleSchriftwerk();

// True when the user picked a widget style (-style on the command line or
// QT_STYLE_OVERRIDE). Look before QApplication exists: it takes "-style" off
// the command line while it starts.
bool stilGewaehlt(int argc, char* argv[]);

// Fonts, style, Qt's own texts in German, the program icon, the names the
// desktop knows the program by and what screen readers are told. The
// translator it installs belongs to `app`.
void richteAnwendungEin(QApplication& app, bool eigenerStil);

} // namespace tervano::ui
