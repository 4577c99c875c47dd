#include "backends/win32/name_drawing.h"

#include <algorithm>
#include <vector>

#include "name/colour_runs.h"

namespace win32 {

namespace {

// Between the preview's edges and its text.
constexpr int kPreviewPadding = 6;

COLORREF ColourRef(name::Rgb rgb) { return RGB(rgb.red, rgb.green, rgb.blue); }

void FillColour(HDC dc, const RECT& rect, COLORREF colour) {
  HBRUSH brush = ::CreateSolidBrush(colour);
  ::FillRect(dc, &rect, brush);
  ::DeleteObject(brush);
}

}  // namespace

std::string WindowText(HWND window) {
  std::string text(static_cast<std::size_t>(::GetWindowTextLengthA(window)) + 1, '\0');
  const int length = ::GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
  return text;
}

// Over the edit's own glyph for the escape: its cell is cleared and a square in the code's
// colour, outlined dark so that white and yellow show, is drawn in it. The text and the caret
// positions stay the edit's own.
void DrawSwatches(HWND edit, char escape) {
  const std::string text = WindowText(edit);
  const std::vector<name::NamePiece> pieces = name::ColourRuns(text, escape);
  if (std::none_of(pieces.begin(), pieces.end(), [](const auto& p) { return p.code; })) return;
  RECT area{};
  ::SendMessageA(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
  DWORD selStart = 0;
  DWORD selEnd = 0;
  ::SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&selStart),
                 reinterpret_cast<LPARAM>(&selEnd));
  const bool focused = ::GetFocus() == edit;

  HDC dc = ::GetDC(edit);
  if (dc == nullptr) return;
  ::HideCaret(edit);
  ::IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
  HGDIOBJ oldFont =
      ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageA(edit, WM_GETFONT, 0, 0)));
  TEXTMETRICA metrics{};
  ::GetTextMetricsA(dc, &metrics);
  HBRUSH outline = ::CreateSolidBrush(RGB(64, 64, 64));
  for (const name::NamePiece& piece : pieces) {
    if (!piece.code) continue;
    const LRESULT start = ::SendMessageA(edit, EM_POSFROMCHAR, piece.begin, 0);
    const LRESULT end = ::SendMessageA(edit, EM_POSFROMCHAR, piece.begin + 1, 0);
    if (start == -1 || end == -1) continue;
    const int left = static_cast<short>(LOWORD(start));
    const int top = static_cast<short>(HIWORD(start));
    const int right = static_cast<short>(LOWORD(end));
    if (right <= area.left || left >= area.right || right <= left) continue;
    const bool selected = focused && piece.begin >= selStart && piece.begin < selEnd;
    const RECT cell{left, top, right, top + metrics.tmHeight};
    FillColour(dc, cell, ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const int side =
        std::max(4, std::min(right - left - 1, static_cast<int>(metrics.tmHeight) - 6));
    const int squareLeft = left + (right - left - side) / 2;
    const int squareTop = top + (metrics.tmHeight - side) / 2;
    const RECT square{squareLeft, squareTop, squareLeft + side, squareTop + side};
    FillColour(dc, square, ColourRef(piece.colour));
    ::FrameRect(dc, &square, outline);
  }
  ::DeleteObject(outline);
  ::SelectObject(dc, oldFont);
  ::ReleaseDC(edit, dc);
  ::ShowCaret(edit);
}

int PreviewHeight(HFONT font) {
  HDC screen = ::GetDC(nullptr);
  HGDIOBJ old = ::SelectObject(screen, font);
  TEXTMETRICA metrics{};
  ::GetTextMetricsA(screen, &metrics);
  ::SelectObject(screen, old);
  ::ReleaseDC(nullptr, screen);
  return metrics.tmHeight + kPreviewPadding;
}

void PaintPreview(HWND preview, std::string_view text, char escape, HFONT font) {
  PAINTSTRUCT paint;
  HDC dc = ::BeginPaint(preview, &paint);
  RECT client{};
  ::GetClientRect(preview, &client);
  FillColour(dc, client, ColourRef(name::kPreviewGround));
  HGDIOBJ oldFont = ::SelectObject(dc, font);
  ::SetBkMode(dc, TRANSPARENT);
  TEXTMETRICA metrics{};
  ::GetTextMetricsA(dc, &metrics);
  const auto width = [dc, &text](std::size_t begin, std::size_t length) {
    SIZE size{};
    ::GetTextExtentPoint32A(dc, text.data() + begin, static_cast<int>(length), &size);
    return static_cast<int>(size.cx);
  };
  const char ellipsis[] = "…";
  SIZE ellipsisSize{};
  ::GetTextExtentPoint32A(dc, ellipsis, 1, &ellipsisSize);
  const name::PreviewLine line =
      name::LayOutPreview(text, escape, client.right - 2 * kPreviewPadding, ellipsisSize.cx, width);
  const int top = (client.bottom - metrics.tmHeight) / 2;
  for (const auto& run : line.runs) {
    ::SetTextColor(dc, ColourRef(run.colour));
    ::TextOutA(dc, kPreviewPadding + run.left, top, text.data() + run.begin,
               static_cast<int>(run.length));
  }
  if (line.ellipsis) {
    ::SetTextColor(dc, ColourRef(line.ellipsisColour));
    ::TextOutA(dc, kPreviewPadding + line.ellipsisLeft, top, ellipsis, 1);
  }
  ::SelectObject(dc, oldFont);
  ::EndPaint(preview, &paint);
}

}  // namespace win32
