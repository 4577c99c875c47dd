// One redraw of the name field and of the preview in the Windows build, with a pasted name of
// each size and the caret at its end; the system's edit with the same text beside them, for
// what it costs by itself. The field is the system's edit subclassed as the program does it,
// painting through win32::PaintNameField; the preview paints with win32::PaintPreview. Each
// redraw is painted at once (RDW_UPDATENOW) and the GDI batch flushed.
#include <windows.h>

#include <string>

#include "backends/win32/name_drawing.h"
#include "bench/redraw_timing.h"

namespace {

WNDPROC systemEditProc = nullptr;
HWND field = nullptr;

// As the program's: painted whole through a bitmap, the rest handed to the system's edit.
LRESULT CALLBACK FieldProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) return 1;
  if (message == WM_PAINT && wParam == 0) {
    win32::PaintNameField(edit, systemEditProc, name::kCaretStyle);
    return 0;
  }
  return win32::PassToEdit(edit, systemEditProc, message, wParam, lParam);
}

HFONT Font(int height, bool bold) {
  return CreateFontA(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                     DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif");
}

HFONT previewFont = nullptr;

LRESULT CALLBACK PreviewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) return 1;
  if (message == WM_PAINT) {
    // As the program's: the name read from the field at each painting.
    win32::PaintPreview(window, {}, win32::WindowText(field), {}, name::kCaretStyle, previewFont);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND Edit(HWND parent, int top, HFONT font) {
  HWND edit = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL,
                              0, top, 433, 21, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
  SendMessageA(edit, EM_LIMITTEXT, 0, 0);
  SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return edit;
}

void RedrawNow(HWND window) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  GdiFlush();
}

}  // namespace

int main() {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA frameClass{};
  frameClass.lpfnWndProc = DefWindowProcA;
  frameClass.hInstance = instance;
  frameClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  frameClass.lpszClassName = "DrawingBench";
  RegisterClassA(&frameClass);
  WNDCLASSA previewClass{};
  previewClass.lpfnWndProc = PreviewProc;
  previewClass.hInstance = instance;
  previewClass.lpszClassName = "DrawingBenchPreview";
  RegisterClassA(&previewClass);

  HWND window = CreateWindowA("DrawingBench", "Drawing", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 0,
                              0, 445, 100, nullptr, nullptr, instance, nullptr);
  HFONT font = Font(-11, false);
  previewFont = Font(-13, true);  // the form's font, bold and two pixels taller, as the program's
  field = Edit(window, 24, font);
  HWND plain = Edit(window, 0, font);
  systemEditProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(field, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FieldProc)));
  HWND preview = CreateWindowExA(
      WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, "DrawingBenchPreview", "", WS_POPUP | WS_VISIBLE, 0, 120,
      445, win32::PreviewHeight(previewFont), window, nullptr, instance, nullptr);
  if (window == nullptr || field == nullptr || plain == nullptr || preview == nullptr) return 1;

  for (const std::size_t bytes : bench::kNameSizes) {
    const std::string name = bench::PastedName(bytes);
    const int runs = bench::RunsFor(bytes);
    for (HWND edit : {field, plain}) {
      SetFocus(edit);
      SetWindowTextA(edit, name.c_str());
      SendMessageA(edit, EM_SETSEL, name.size(), name.size());
      SendMessageA(edit, EM_SCROLLCARET, 0, 0);
    }
    // Each with the focus, as the program's field has it: a focused edit paints more.
    SetFocus(field);
    bench::PrintRow("field", bytes, bench::MedianMs(runs, [&] { RedrawNow(field); }));
    SetFocus(plain);
    bench::PrintRow("plain-field", bytes, bench::MedianMs(runs, [&] { RedrawNow(plain); }));
    bench::PrintRow("preview", bytes, bench::MedianMs(runs, [&] { RedrawNow(preview); }));
  }
  return 0;
}
