// Stand-ins for the classic Windows faces that the window layout names.
#pragma once

namespace tervano::ui {

// Registers a near face of the same size and weight for "MS Sans Serif",
// "System", "Fixedsys" (fixed pitch) and "Symbol". Call once before the first
// window is created; later calls do nothing.
void registriereSchriften();

} // namespace tervano::ui
