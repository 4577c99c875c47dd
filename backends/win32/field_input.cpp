#include "backends/win32/field_input.h"

#include <string>

#include "backends/win32/name_drawing.h"
#include "name/whole_codes.h"

namespace win32 {

namespace {

name::FieldRange SelectionOf(HWND edit) {
  DWORD start = 0;
  DWORD end = 0;
  ::SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {start, end};
}

// The edit tells its selection's ends in order, not which end holds the caret. After a move
// or a drag, the anchor is the end that the selection before it had too: the caret moved.
name::FieldSelection Directed(name::FieldRange before, name::FieldRange after) {
  if (after.begin == after.end) return {after.begin, after.begin};
  if (after.begin == before.begin || after.begin == before.end) return {after.begin, after.end};
  return {after.end, after.begin};
}

bool Held(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

void Erase(HWND edit, name::FieldRange range) {
  if (range.begin == range.end) return;
  ::SendMessageA(edit, EM_SETSEL, range.begin, static_cast<LPARAM>(range.end));
  // Undoable, as the edit's own Backspace and Delete are.
  ::SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(""));
}

// Hands the message to the edit, then lets the rule finish the selection it left.
template <class Finish>
LRESULT ThenFinish(HWND edit, WNDPROC editProc, UINT message, WPARAM wParam, LPARAM lParam,
                   Finish finish) {
  const name::FieldRange before = SelectionOf(edit);
  const LRESULT result = PassToEdit(edit, editProc, message, wParam, lParam);
  const name::FieldRange after = SelectionOf(edit);
  if (after == before) return result;
  const name::FieldSelection left = Directed(before, after);
  try {
    const std::string text = WindowText(edit);
    const name::FieldSelection finished = finish(name::Cp1252FieldText(text), left);
    if (finished != left) {
      ::SendMessageA(edit, EM_SETSEL, finished.anchor, static_cast<LPARAM>(finished.caret));
      ::SendMessageA(edit, EM_SCROLLCARET, 0, 0);
    }
  } catch (...) {
    // No memory for the text: the edit's move stands as it made it.
  }
  return result;
}

}  // namespace

// The keys as the edit takes them: Backspace comes as a character, Ctrl+Backspace as 0x7F,
// which the edit ignores; Delete without Shift or Ctrl (with them it cuts, or deletes to the
// line's end); a single-line edit moves its caret by Up and Down as by Left and Right.
std::optional<LRESULT> KeepCodesWhole(HWND edit, WNDPROC editProc, UINT message, WPARAM wParam,
                                      LPARAM lParam, const name::NameStyle& style) {
  switch (message) {
    case WM_CHAR:
      if (wParam != VK_BACK || Held(VK_CONTROL)) return std::nullopt;
      break;
    case WM_KEYDOWN:
      if (wParam == VK_DELETE && !Held(VK_SHIFT) && !Held(VK_CONTROL)) break;
      if (wParam == VK_LEFT || wParam == VK_RIGHT || wParam == VK_UP || wParam == VK_DOWN) {
        const name::Toward toward =
            wParam == VK_LEFT || wParam == VK_UP ? name::Toward::Start : name::Toward::End;
        return ThenFinish(edit, editProc, message, wParam, lParam,
                          [&](const name::FieldText& text, name::FieldSelection moved) {
                            return name::AfterMove(text, moved, toward, style);
                          });
      }
      return std::nullopt;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_TIMER:  // the edit's own, which moves the caret while a drag is beyond its edge
      return ThenFinish(edit, editProc, message, wParam, lParam,
                        [&](const name::FieldText& text, name::FieldSelection selected) {
                          return name::WholeCodes(text, selected, style);
                        });
    default:
      return std::nullopt;
  }
  std::string text;
  try {
    text = WindowText(edit);
  } catch (...) {
    return std::nullopt;  // no memory for the text: the edit erases as it would
  }
  Erase(edit,
        name::Erased(name::Cp1252FieldText(text), SelectionOf(edit),
                     message == WM_CHAR ? name::Erasing::Backward : name::Erasing::Forward, style));
  return 0;
}

}  // namespace win32
