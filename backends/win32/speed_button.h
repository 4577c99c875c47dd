// The flat picture button: a window class of its own, because the system's BUTTON takes the
// focus on a click and cannot show a transparent picture beside a caption.
//
// It shows a border only while the pointer is over it and a pressed look while the mouse
// button is held, and it reports a click (WM_COMMAND with BN_CLICKED to its parent) when the
// mouse button is released over it. It never takes the keyboard focus.
#pragma once

#include <windows.h>

#include "app/controls.h"

namespace win32 {

// Registers the class once per process; false if the system refused.
bool RegisterSpeedButtonClass(HINSTANCE instance);

// Creates the button for `control` as a child of `parent` with the control id `id`; it paints
// only within `drawn`, the part of its rectangle that is its own (app::DrawnPart), in the
// parent's coordinates.
HWND CreateSpeedButton(HWND parent, HINSTANCE instance, const app::ControlDescription& control,
                       int id, HFONT font, const app::Rect& drawn);

}  // namespace win32
