#include "backends/win32/name_drawing.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "name/colour_runs.h"

namespace win32 {

namespace {

// Between the preview's edges and its text.
constexpr int kPreviewPadding = 6;

// The outline of a swatch, dark so that white and yellow show on the field's white.
constexpr COLORREF kSwatchOutline = RGB(64, 64, 64);

COLORREF ColourRef(name::Rgb rgb) { return RGB(rgb.red, rgb.green, rgb.blue); }

void FillColour(HDC dc, const RECT& rect, COLORREF colour) {
  HBRUSH brush = ::CreateSolidBrush(colour);
  ::FillRect(dc, &rect, brush);
  ::DeleteObject(brush);
}

// BeginPaint and EndPaint, which hide the caret while the field is painted.
class Painting {
 public:
  explicit Painting(HWND window) : window_(window), dc_(::BeginPaint(window, &paint_)) {}
  ~Painting() { ::EndPaint(window_, &paint_); }
  Painting(const Painting&) = delete;
  Painting& operator=(const Painting&) = delete;
  HDC dc() const { return dc_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_;
};

// A bitmap of the window's size to paint into, and the DC that holds it.
class Canvas {
 public:
  Canvas(HDC screen, int width, int height)
      : dc_(::CreateCompatibleDC(screen)),
        bitmap_(::CreateCompatibleBitmap(screen, width, height)) {
    if (dc_ != nullptr && bitmap_ != nullptr) old_ = ::SelectObject(dc_, bitmap_);
  }
  ~Canvas() {
    if (old_ != nullptr) ::SelectObject(dc_, old_);
    if (bitmap_ != nullptr) ::DeleteObject(bitmap_);
    if (dc_ != nullptr) ::DeleteDC(dc_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  HDC dc() const { return old_ != nullptr ? dc_ : nullptr; }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_ = nullptr;
};

// The character the edit draws first, at the left of its text area. A single-line edit keeps
// that index as its scroll position (EM_GETFIRSTVISIBLELINE). Wine's edit, when it cannot lay
// its line out (past about 250 runs of text and punctuation, which codes make quickly), draws
// the text from its start whatever that position, and places every character at the left
// edge: the character before the first is then not to the left of it.
std::size_t FirstDrawnChar(HWND edit, const RECT& area) {
  const auto first = static_cast<std::size_t>(::SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0));
  if (first == 0) return 0;
  const LRESULT before = ::SendMessageA(edit, EM_POSFROMCHAR, first - 1, 0);
  if (before == -1 || static_cast<short>(LOWORD(before)) >= area.left) return 0;
  return first;
}

// The right edges of the characters of `text`, from its start, up to the first that ends
// past `room`: GDI's extents in the DC's font, the advances the edit places its text by. A
// span twice as long is measured until one reaches past the room.
std::vector<int> RightEdges(HDC dc, std::string_view text, int room) {
  std::vector<int> edges;
  for (std::size_t count = std::min<std::size_t>(text.size(), 64);;
       count = std::min(text.size(), count * 2)) {
    edges.resize(count);
    SIZE size{};
    if (count == 0 || !::GetTextExtentExPointA(dc, text.data(), static_cast<int>(count), 0, nullptr,
                                               edges.data(), &size)) {
      edges.clear();
      return edges;
    }
    if (count == text.size() || edges.back() > room) return edges;
  }
}

// Over the edit's own glyph for the escape of each code in view: its cell is cleared and a
// square in the code's colour, outlined, is drawn in it. The text and the caret stay the
// edit's own.
void DrawSwatches(HWND edit, HDC dc, const name::NameStyle& style) {
  const std::string text = WindowText(edit);
  if (text.find(style.escape) == std::string::npos) return;
  RECT area{};
  ::SendMessageA(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
  DWORD selectionStart = 0;
  DWORD selectionEnd = 0;
  ::SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&selectionStart),
                 reinterpret_cast<LPARAM>(&selectionEnd));
  const bool focused = ::GetFocus() == edit;
  const std::size_t first = FirstDrawnChar(edit, area);

  ::SelectClipRgn(dc, nullptr);
  ::IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
  HGDIOBJ oldFont =
      ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageA(edit, WM_GETFONT, 0, 0)));
  TEXTMETRICA metrics{};
  ::GetTextMetricsA(dc, &metrics);
  const int lineHeight = metrics.tmHeight;
  const std::string_view shown = std::string_view(text).substr(first);
  const std::vector<int> edges = RightEdges(dc, shown, area.right - area.left);
  HBRUSH outline = ::CreateSolidBrush(kSwatchOutline);
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const std::optional<name::Rgb> colour = name::SwatchColourAt(text, first + i, style);
    if (!colour) continue;
    const int left = area.left + (i == 0 ? 0 : edges[i - 1]);
    const int right = area.left + edges[i];
    if (right <= left) continue;
    const bool selected = focused && first + i >= selectionStart && first + i < selectionEnd;
    const RECT cell{left, area.top, right, area.top + lineHeight};
    FillColour(dc, cell, ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const name::Square square = name::SwatchSquare(left, right, area.top, lineHeight);
    const RECT box{square.left, square.top, square.left + square.side, square.top + square.side};
    FillColour(dc, box, ColourRef(*colour));
    ::FrameRect(dc, &box, outline);
  }
  ::DeleteObject(outline);
  ::SelectObject(dc, oldFont);
}

// What of the field shows on the screen, beside its text: the selection (nothing when it is
// empty, as the caret moves by itself), the first character in view, and the length.
struct FieldState {
  DWORD selectionStart;
  DWORD selectionEnd;
  LRESULT firstVisible;
  LRESULT length;
  bool operator==(const FieldState&) const = default;
};

// Read through `editProc`, past the subclass.
FieldState StateOf(HWND edit, WNDPROC editProc) {
  FieldState state{};
  ::CallWindowProcA(editProc, edit, EM_GETSEL, reinterpret_cast<WPARAM>(&state.selectionStart),
                    reinterpret_cast<LPARAM>(&state.selectionEnd));
  if (state.selectionStart == state.selectionEnd) state.selectionStart = state.selectionEnd = 0;
  state.firstVisible = ::CallWindowProcA(editProc, edit, EM_GETFIRSTVISIBLELINE, 0, 0);
  // A one-line edit's line is its text: its length is kept, where WM_GETTEXTLENGTH would count
  // the text's ANSI bytes.
  state.length = ::CallWindowProcA(editProc, edit, EM_LINELENGTH, 0, 0);
  return state;
}

// The messages that may change what the field shows: keys, the pointer, the edit's own timer
// (which scrolls while a selection is dragged), and those that change the text or the
// selection.
bool MayChangeTheField(UINT message) {
  switch (message) {
    case WM_TIMER:
    case WM_SETTEXT:
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR:
    case WM_UNDO:
    case WM_IME_CHAR:
    case WM_IME_COMPOSITION:
    case WM_IME_ENDCOMPOSITION:
    case EM_SETSEL:
    case EM_REPLACESEL:
    case EM_UNDO:
    case EM_SCROLLCARET:
      return true;
    default:
      return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
             (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
  }
}

}  // namespace

std::string WindowText(HWND window) {
  std::string text(static_cast<std::size_t>(::GetWindowTextLengthA(window)) + 1, '\0');
  const int length = ::GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
  return text;
}

// The edit paints into a bitmap, the swatches go over it, and the bitmap is shown at once: so
// the swatches are part of every repaint, and nothing flickers. Only the characters in view
// are measured.
void PaintNameField(HWND edit, WNDPROC editProc, const name::NameStyle& style) {
  const Painting painting(edit);
  RECT client{};
  ::GetClientRect(edit, &client);
  const Canvas canvas(painting.dc(), client.right, client.bottom);
  // Without a bitmap (out of GDI memory), straight onto the screen.
  HDC dc = canvas.dc() != nullptr ? canvas.dc() : painting.dc();
  // The ground first: the edit paints its text over it.
  ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_WINDOW));
  ::CallWindowProcA(editProc, edit, WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
  try {
    DrawSwatches(edit, dc, style);
  } catch (...) {
    // The text is painted; only the swatches are missing.
  }
  if (dc != painting.dc()) {
    ::BitBlt(painting.dc(), 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
  }
}

// Wine's edit paints a one-line field itself when it gains or loses the focus; Windows' own
// draws typed text and selections at once.
LRESULT PassToEdit(HWND edit, WNDPROC editProc, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETFOCUS || message == WM_KILLFOCUS) {
    const LRESULT result = ::CallWindowProcA(editProc, edit, message, wParam, lParam);
    ::InvalidateRect(edit, nullptr, FALSE);
    return result;
  }
  if (!MayChangeTheField(message))
    return ::CallWindowProcA(editProc, edit, message, wParam, lParam);
  const FieldState before = StateOf(edit, editProc);
  const LRESULT result = ::CallWindowProcA(editProc, edit, message, wParam, lParam);
  if (StateOf(edit, editProc) != before) ::InvalidateRect(edit, nullptr, FALSE);
  return result;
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

void PaintPreview(HWND preview, std::string_view label, std::string_view text,
                  std::string_view hint, const name::NameStyle& style, HFONT font) {
  PAINTSTRUCT paint;
  HDC dc = ::BeginPaint(preview, &paint);
  RECT client{};
  ::GetClientRect(preview, &client);
  FillColour(dc, client, ColourRef(name::kPreviewGround));
  HGDIOBJ oldFont = ::SelectObject(dc, font);
  ::SetBkMode(dc, TRANSPARENT);
  TEXTMETRICA metrics{};
  ::GetTextMetricsA(dc, &metrics);
  const auto width = [dc](std::string_view bytes) {
    SIZE size{};
    ::GetTextExtentPoint32A(dc, bytes.data(), static_cast<int>(bytes.size()), &size);
    return static_cast<int>(size.cx);
  };
  const char ellipsis[] = "…";
  SIZE ellipsisSize{};
  ::GetTextExtentPoint32A(dc, ellipsis, 1, &ellipsisSize);
  const name::PreviewLine line = name::LayOutLabelledPreview(
      label, text, hint, style, client.right - 2 * kPreviewPadding, ellipsisSize.cx, width);
  const int top = (client.bottom - metrics.tmHeight) / 2;
  for (const auto& run : line.runs) {
    ::SetTextColor(dc, ColourRef(run.colour));
    ::TextOutA(dc, kPreviewPadding + run.left, top, line.text.data() + run.begin,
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
