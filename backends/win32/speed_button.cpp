#include "backends/win32/speed_button.h"

#include <memory>
#include <string>

#include "backends/win32/picture.h"
#include "backends/win32/window_classes.h"

namespace win32 {

namespace {

// Between a command button's image and its caption.
constexpr int kGlyphSpacing = 4;

struct Creation {
  const app::ControlDescription* control;
  HFONT font;
  app::Rect drawn;
};

class SpeedButton {
 public:
  SpeedButton(HWND window, HINSTANCE instance, const Creation& creation)
      : window_(window),
        caption_(creation.control->caption),
        font_(creation.font),
        glyphs_(creation.control->glyphs > 0 ? creation.control->glyphs : 1),
        drawn_{creation.drawn.left - creation.control->rect.left,
               creation.drawn.top - creation.control->rect.top,
               creation.drawn.left - creation.control->rect.left + creation.drawn.width,
               creation.drawn.top - creation.control->rect.top + creation.drawn.height},
        picture_(instance, creation.control->picture) {}

  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void OnPaint();
  void OnMouseMove(POINT point);
  void OnMouseLeave();
  void OnButtonDown();
  void OnButtonUp(POINT point);
  void OnCaptureChanged();

  bool Contains(POINT point) const;
  void SetState(bool hover, bool pressed);
  void DrawFace(HDC dc, const RECT& client, int shift) const;

  HWND window_;
  std::string caption_;
  HFONT font_;
  int glyphs_;
  RECT drawn_;  // in its client coordinates
  Picture picture_;
  bool hover_ = false;     // the pointer is over the button
  bool pressed_ = false;   // the mouse button went down on it and is still held
  bool tracking_ = false;  // a WM_MOUSELEAVE is requested
};

POINT PointOf(LPARAM lParam) {
  // The coordinates are signed: with the capture held they go negative left of the button.
  return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

LRESULT SpeedButton::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the face is painted whole in WM_PAINT
    case WM_MOUSEMOVE:
      OnMouseMove(PointOf(lParam));
      return 0;
    case WM_MOUSELEAVE:
      OnMouseLeave();
      return 0;
    case WM_LBUTTONDOWN:
      OnButtonDown();
      return 0;
    case WM_LBUTTONUP:
      OnButtonUp(PointOf(lParam));
      return 0;
    case WM_CAPTURECHANGED:
      OnCaptureChanged();
      return 0;
    default:
      return ::DefWindowProcA(window_, message, wParam, lParam);
  }
}

bool SpeedButton::Contains(POINT point) const {
  RECT client;
  ::GetClientRect(window_, &client);
  return ::PtInRect(&client, point) != FALSE;
}

void SpeedButton::SetState(bool hover, bool pressed) {
  if (hover == hover_ && pressed == pressed_) return;
  hover_ = hover;
  pressed_ = pressed;
  ::InvalidateRect(window_, nullptr, FALSE);
}

void SpeedButton::OnMouseMove(POINT point) {
  SetState(Contains(point), pressed_);
  if (hover_ && !tracking_) {
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window_, 0};
    tracking_ = ::TrackMouseEvent(&track) != FALSE;
  }
}

void SpeedButton::OnMouseLeave() {
  tracking_ = false;
  // While the button is held the capture keeps the moves coming; they decide.
  if (!pressed_) SetState(false, false);
}

// No SetFocus here: the edit field keeps the focus and its caret.
void SpeedButton::OnButtonDown() {
  ::SetCapture(window_);
  SetState(true, true);
}

void SpeedButton::OnButtonUp(POINT point) {
  if (!pressed_) return;
  const bool click = Contains(point);
  SetState(click, false);
  ::ReleaseCapture();
  ::UpdateWindow(window_);
  if (!click) return;
  // Last: the handler may run a dialog, and nothing of this button is used after it.
  ::SendMessageA(::GetParent(window_), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(window_), BN_CLICKED),
                 reinterpret_cast<LPARAM>(window_));
}

void SpeedButton::OnCaptureChanged() {
  if (pressed_) SetState(hover_, false);
}

void SpeedButton::OnPaint() {
  PAINTSTRUCT paint;
  HDC dc = ::BeginPaint(window_, &paint);
  RECT client;
  ::GetClientRect(window_, &client);
  // Without WS_CLIPSIBLINGS the button's painting would reach over the edit field it overlaps.
  ::IntersectClipRect(dc, drawn_.left, drawn_.top, drawn_.right, drawn_.bottom);
  ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
  const bool down = pressed_ && hover_;
  DrawFace(dc, client, down ? 1 : 0);
  // The border last: the word pictures are taller than the button and would cover it.
  if (down) {
    ::DrawEdge(dc, &client, BDR_SUNKENOUTER, BF_RECT);
  } else if (hover_) {
    ::DrawEdge(dc, &client, BDR_RAISEDINNER, BF_RECT);
  }
  ::EndPaint(window_, &paint);
}

// The image, and the caption beside it if there is one, centred together as a group.
void SpeedButton::DrawFace(HDC dc, const RECT& client, int shift) const {
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  const int glyphWidth = picture_.Loaded() ? picture_.Width() / glyphs_ : 0;
  SIZE text{0, 0};
  HGDIOBJ oldFont = ::SelectObject(dc, font_);
  if (!caption_.empty()) {
    ::GetTextExtentPoint32A(dc, caption_.data(), static_cast<int>(caption_.size()), &text);
  }
  const int gap = glyphWidth > 0 && text.cx > 0 ? kGlyphSpacing : 0;
  const int left = (width - (glyphWidth + gap + text.cx)) / 2 + shift;
  if (glyphWidth > 0) {
    picture_.Draw(dc, left, (height - picture_.Height()) / 2 + shift, 0, glyphWidth);
  }
  if (text.cx > 0) {
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
    ::TextOutA(dc, left + glyphWidth + gap, (height - text.cy) / 2 + shift, caption_.data(),
               static_cast<int>(caption_.size()));
  }
  ::SelectObject(dc, oldFont);
}

LRESULT CALLBACK SpeedButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Nothing may leave a window procedure by an exception: the system's frames above it
  // cannot pass one on.
  try {
    if (message == WM_NCCREATE) {
      const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      const auto* creation = static_cast<const Creation*>(create->lpCreateParams);
      auto button = std::make_unique<SpeedButton>(window, create->hInstance, *creation);
      ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(button.release()));
    }
    auto* button = reinterpret_cast<SpeedButton*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    if (message == WM_NCDESTROY) {
      ::SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      delete button;
      return ::DefWindowProcA(window, message, wParam, lParam);
    }
    if (button == nullptr) return ::DefWindowProcA(window, message, wParam, lParam);
    return button->Handle(message, wParam, lParam);
  } catch (...) {
    return message == WM_NCCREATE ? FALSE : 0;
  }
}

}  // namespace

bool RegisterSpeedButtonClass(HINSTANCE instance) {
  WNDCLASSA windowClass{};
  // No CS_DBLCLKS: two quick clicks arrive as two clicks.
  windowClass.lpfnWndProc = SpeedButtonProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kSpeedButtonClass;
  return ::RegisterClassA(&windowClass) != 0;
}

HWND CreateSpeedButton(HWND parent, HINSTANCE instance, const app::ControlDescription& control,
                       int id, HFONT font, const app::Rect& drawn) {
  Creation creation{&control, font, drawn};
  const app::Rect& rect = control.rect;
  return ::CreateWindowExA(0, kSpeedButtonClass, std::string(control.caption).c_str(),
                           WS_CHILD | (control.visible ? WS_VISIBLE : 0), rect.left, rect.top,
                           rect.width, rect.height, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, &creation);
}

}  // namespace win32
