// How the Windows build draws a name's colour codes: the swatches over the name field's own
// painting, and the preview of the name as the game shows it. What is a code and which
// colour each piece takes come from name/colour_runs.h.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace win32 {

// A window's whole text, of any length.
std::string WindowText(HWND window);

// Over the edit's own glyph for the escape of each colour code, a square in the code's colour.
void DrawSwatches(HWND edit, char escape);

// The height of the preview's window for its font.
int PreviewHeight(HFONT font);

// Paints the preview window (inside WM_PAINT): the name's text in its colours on the dark
// ground, ending in an ellipsis when it does not fit.
void PaintPreview(HWND preview, std::string_view text, char escape, HFONT font);

}  // namespace win32
