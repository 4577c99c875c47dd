// The name field's keys and pointer on the system's edit, with a colour code as one thing
// (name/whole_codes.h): Backspace and Delete erase a code whole, the caret's moves by the arrow
// keys step over one, and the pointer's selection takes one whole. Typing and pasting are the
// edit's own. Each reads the field's text once, as its painting does.
#pragma once

#include <windows.h>

#include <optional>

#include "name/name_style.h"

namespace win32 {

// Handles a message the field treats otherwise than the system's edit (`editProc`) does, or
// hands it on and finishes what it did; nothing where the message is the edit's alone. Throws
// nothing.
std::optional<LRESULT> KeepCodesWhole(HWND edit, WNDPROC editProc, UINT message, WPARAM wParam,
                                      LPARAM lParam, const name::NameStyle& style);

}  // namespace win32
