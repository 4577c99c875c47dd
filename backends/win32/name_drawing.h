// How the Windows build draws a name's colour codes: the name field's painting with its
// swatches, and the preview of the name as the other players will see it. What is a code and
// which colour each piece takes come from name/colour_runs.h.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "name/name_style.h"

namespace win32 {

// A window's whole text, of any length.
std::string WindowText(HWND window);

// Paints the name field inside its WM_PAINT: the system's edit (`editProc`), with a square in
// each code's colour over the glyph of its escape. Throws nothing.
void PaintNameField(HWND edit, WNDPROC editProc, const name::NameStyle& style);

// Hands a message to the system's edit (`editProc`), and paints the field again, swatches and
// all, when the edit may have drawn onto the screen itself meanwhile.
LRESULT PassToEdit(HWND edit, WNDPROC editProc, UINT message, WPARAM wParam, LPARAM lParam);

// The height of the preview's window for its font.
int PreviewHeight(HFONT font);

// Paints the preview window (inside WM_PAINT): the name as the server keeps it, in the game's
// colours, then, dimmed, what the server cuts off; on the dark ground, ending in an ellipsis
// when it does not fit; after the label and with the hint at the line's end, both dimmed, where
// they are not empty.
void PaintPreview(HWND preview, std::string_view label, std::string_view text,
                  std::string_view hint, const name::NameStyle& style, HFONT font);

}  // namespace win32
