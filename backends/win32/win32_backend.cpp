#include "backends/win32/win32_backend.h"

#include <shellapi.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/dialog_flags.h"
#include "backends/win32/field_input.h"
#include "backends/win32/name_drawing.h"
#include "backends/win32/speed_button.h"
#include "backends/win32/window_classes.h"
#include "resources/resource_ids.h"

namespace backends {

using app::ControlDescription;
using app::ControlKind;
using app::Rect;

// The form passes these straight to MessageBoxA and compares its answer with them.
static_assert(box::kOk == MB_OK && box::kYesNo == MB_YESNO);
static_assert(box::kIconError == MB_ICONERROR && box::kIconQuestion == MB_ICONQUESTION &&
              box::kIconWarning == MB_ICONWARNING && box::kIconInformation == MB_ICONINFORMATION);
static_assert(box::kDefaultButton2 == MB_DEFBUTTON2);
static_assert(box::kButtonsMask == MB_TYPEMASK && box::kIconMask == MB_ICONMASK &&
              box::kDefaultButtonMask == MB_DEFMASK);
static_assert(box::kIdOk == IDOK && box::kIdCancel == IDCANCEL && box::kIdYes == IDYES &&
              box::kIdNo == IDNO);

namespace {

// Control ids start above the ids the dialog manager gives meaning to (IDOK ... IDHELP).
constexpr int kFirstControlId = 100;

constexpr DWORD kMainStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kMainExStyle = 0;

std::string NulTerminated(std::string_view text) { return std::string(text); }

// The edit control's own window procedure, which the name field's subclass calls first.
WNDPROC systemEditProc = nullptr;

// The preview's timers on the main window: the one-shot timer of its timing, and the watch
// on the pointer while it shows (see NoticePointerGone).
constexpr UINT_PTR kPreviewTimer = 1;
constexpr UINT_PTR kWatchTimer = 2;
constexpr UINT kWatchMs = 100;

// A key of the edit that is the form's, posted to the main window: the edit ends its own
// handling of the key before the form's handler opens a dialog. wParam: the edit's index,
// lParam: the app::FieldKey.
constexpr UINT kFieldKeyMessage = WM_APP + 1;
// Set in a key's message when the key was already down: a repeat, or a key held since it was
// pressed in another window (a dialog it closed).
constexpr LPARAM kKeyWasDown = LPARAM{1} << 30;

}  // namespace

Win32Backend::Win32Backend(HINSTANCE instance) : instance_(instance) {}

Win32Backend::~Win32Backend() {
  if (window_ != nullptr) ::DestroyWindow(window_);
}

void Win32Backend::CreateMainWindow(const app::FormDescription& form, app::FormEvents& events,
                                    app::PreviewTiming& timing) {
  form_ = &form;
  events_ = &events;
  timing_ = &timing;
  win32::RegisterSpeedButtonClass(instance_);

  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance_;
  windowClass.hIcon = ::LoadIconA(instance_, MAKEINTRESOURCEA(IDI_TAGSMITH));
  windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = win32::kMainWindowClass;
  ::RegisterClassA(&windowClass);

  WNDCLASSA previewClass{};
  previewClass.lpfnWndProc = PreviewProc;
  previewClass.hInstance = instance_;
  previewClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
  previewClass.lpszClassName = win32::kNamePreviewClass;
  ::RegisterClassA(&previewClass);

  // The form gives the client area; the window around it follows from the style.
  RECT frame{0, 0, form.clientWidth, form.clientHeight};
  ::AdjustWindowRectEx(&frame, kMainStyle, FALSE, kMainExStyle);
  ::CreateWindowExA(kMainExStyle, win32::kMainWindowClass, NulTerminated(form.caption).c_str(),
                    kMainStyle, CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                    frame.bottom - frame.top, nullptr, nullptr, instance_, this);
}

int Win32Backend::Run() {
  if (window_ == nullptr) return 1;
  CentreOnScreen();
  ::ShowWindow(window_, SW_SHOWNORMAL);
  ::UpdateWindow(window_);
  events_->OnShow();

  MSG message{};
  while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
    // The controls take their own mouse moves; the preview's timing hears of them here.
    if (message.message == WM_MOUSEMOVE) timing_->PointerMoved(IndexOf(message.hwnd));
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
  }
  if (window_ != nullptr) ::DestroyWindow(window_);
  return 0;
}

void Win32Backend::Terminate() { ::PostQuitMessage(0); }

// Posted, not sent: the caller may be a handler of one of the window's own controls.
void Win32Backend::CloseMainWindow() {
  if (window_ != nullptr) ::PostMessageA(window_, WM_CLOSE, 0, 0);
}

void Win32Backend::ShowMessage(std::string_view text, std::string_view caption) {
  ::MessageBoxA(window_, NulTerminated(text).c_str(), NulTerminated(caption).c_str(), MB_OK);
  FocusEdit();
}

int Win32Backend::MessageBox(std::string_view text, std::string_view caption, unsigned flags) {
  const int answer =
      ::MessageBoxA(window_, NulTerminated(text).c_str(), NulTerminated(caption).c_str(), flags);
  FocusEdit();
  return answer;
}

namespace {

// The shell's DLL by its full path in the system folder: under its bare name the loader may
// take a shell32.dll from the folder the program runs from, the game's folder, where anyone
// can drop one. GetSystemDirectoryA serves on every Windows version the program runs on.
HMODULE LoadShellLibrary() {
  std::string path(MAX_PATH, '\0');
  const UINT length = ::GetSystemDirectoryA(path.data(), static_cast<UINT>(path.size()));
  if (length == 0 || length >= path.size()) return nullptr;
  path.resize(length);
  path += "\\shell32.dll";
  return ::LoadLibraryA(path.c_str());
}

}  // namespace

// The shell's DLL is large and pulls in many others: loaded at start it made the window come
// up half again as slowly under Wine. It is loaded when a shortcut is first opened, and stays.
void Win32Backend::ShellOpen(std::string_view path) {
  using ShellExecuteFunction = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);
  static const auto shellExecute = []() -> ShellExecuteFunction {
    HMODULE shell = LoadShellLibrary();
    if (shell == nullptr) return nullptr;
    // Through a plain function pointer type: GetProcAddress's own type says nothing of the
    // function's signature.
    return reinterpret_cast<ShellExecuteFunction>(
        reinterpret_cast<void (*)()>(::GetProcAddress(shell, "ShellExecuteA")));
  }();
  if (shellExecute == nullptr) return;
  // With its full path: Wine's shell hands the name on as given, and the handler of .url
  // files looks for a bare name in the Windows folder, not in ours.
  std::string file = NulTerminated(path);
  std::string full(MAX_PATH, '\0');
  const DWORD length =
      ::GetFullPathNameA(file.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  if (length > 0 && length < full.size()) file.assign(full.data(), length);
  shellExecute(window_, nullptr, file.c_str(), "", "", SW_SHOWNORMAL);
}

std::string Win32Backend::EditText(std::size_t control) {
  return win32::WindowText(EditControl(control));
}

void Win32Backend::SetEditText(std::size_t control, std::string_view text) {
  ::SetWindowTextA(EditControl(control), NulTerminated(text).c_str());
}

int Win32Backend::EditSelStart(std::size_t control) {
  DWORD start = 0;
  ::SendMessageA(EditControl(control), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  return static_cast<int>(start);
}

void Win32Backend::SetEditSelStart(std::size_t control, int position) {
  HWND edit = EditControl(control);
  ::SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(position), position);
  ::SendMessageA(edit, EM_SCROLLCARET, 0, 0);
}

// One name field: the style is the backend's, for the field and the preview alike.
void Win32Backend::SetEditColourEscape(std::size_t control, char escape) {
  HWND edit = EditControl(control);
  style_ = name::StyleOfEscape(escape);
  if (edit != nullptr) ::InvalidateRect(edit, nullptr, TRUE);
}

LRESULT CALLBACK Win32Backend::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self =
        static_cast<Win32Backend*>(reinterpret_cast<const CREATESTRUCTA*>(lParam)->lpCreateParams);
    self->window_ = window;
    ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Win32Backend*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
  if (self == nullptr) return ::DefWindowProcA(window, message, wParam, lParam);
  // The last net: nothing may leave a window procedure by an exception. The form's handlers
  // catch their own; this is for the backend's.
  try {
    return self->HandleMessage(message, wParam, lParam);
  } catch (...) {
    return 0;
  }
}

LRESULT Win32Backend::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND window = window_;
  switch (message) {
    case WM_CREATE:
      return OnCreate() ? 0 : -1;
    case WM_ACTIVATE:
      OnActivate(wParam);
      return 0;
    case WM_COMMAND:
      OnCommand(wParam, lParam);
      return 0;
    case WM_TIMER:
      OnTimer(wParam);
      return 0;
    case kFieldKeyMessage:
      events_->OnFieldKey(static_cast<std::size_t>(wParam), static_cast<app::FieldKey>(lParam));
      return 0;
    case WM_MOVE:
      timing_->WindowMoved();
      break;
    case WM_DESTROY:
      OnDestroy();
      return 0;
    case WM_NCDESTROY:
      ::SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      window_ = nullptr;
      controls_.clear();
      break;
    default:
      break;
  }
  return ::DefWindowProcA(window, message, wParam, lParam);
}

bool Win32Backend::OnCreate() {
  controls_.clear();
  for (std::size_t i = 0; i < form_->controls.size(); ++i) {
    HWND control = CreateControl(i, form_->controls[i]);
    if (control == nullptr) return false;
    ::SendMessageA(control, WM_SETFONT,
                   reinterpret_cast<WPARAM>(fonts_.Get(form_->controls[i].font)), FALSE);
    controls_.push_back(control);
  }
  return true;
}

HWND Win32Backend::CreateControl(std::size_t index, const ControlDescription& control) {
  const int id = kFirstControlId + static_cast<int>(index);
  HMENU menuId = reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
  const DWORD visible = control.visible ? WS_VISIBLE : 0;
  const DWORD tabStop = control.tabOrder >= 0 ? WS_TABSTOP : 0;
  const Rect& r = control.rect;
  switch (control.kind) {
    case ControlKind::SpeedButton:
      return win32::CreateSpeedButton(window_, instance_, control, id, fonts_.Get(control.font),
                                      app::DrawnPart(*form_, index));
    case ControlKind::Edit: {
      HWND edit = ::CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "",
                                    WS_CHILD | visible | tabStop | ES_AUTOHSCROLL, r.left, r.top,
                                    r.width, r.height, window_, menuId, instance_, nullptr);
      if (edit == nullptr) return nullptr;
      // 0 lifts the default limit of 30000 characters to the system's maximum.
      ::SendMessageA(edit, EM_LIMITTEXT, 0, 0);
      const auto previous = reinterpret_cast<WNDPROC>(
          ::SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditProc)));
      if (systemEditProc == nullptr) systemEditProc = previous;
      return edit;
    }
  }
  return nullptr;
}

// The edit field is the only control that takes the focus; it gets it whenever the window
// becomes active, the first time and after every dialog.
void Win32Backend::OnActivate(WPARAM wParam) {
  if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0) FocusEdit();
}

void Win32Backend::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == EN_CHANGE) {
    const auto edit = reinterpret_cast<HWND>(lParam);
    if (IndexOf(edit) == form_->preview.edit) {
      timing_->NameChanged(::GetWindowTextLengthA(edit) == 0);
    }
    return;
  }
  if (HIWORD(wParam) != BN_CLICKED || lParam == 0) return;
  const int id = LOWORD(wParam);
  if (id < kFirstControlId) return;
  const auto index = static_cast<std::size_t>(id - kFirstControlId);
  if (index >= form_->controls.size() || form_->controls[index].kind != ControlKind::SpeedButton) {
    return;
  }
  events_->OnClick(index);
}

// Closing the main window ends the program; the preview, which it owns, goes with it.
void Win32Backend::OnDestroy() {
  timing_->WindowClosed();
  ::PostQuitMessage(0);
}

void Win32Backend::CentreOnScreen() {
  RECT frame;
  ::GetWindowRect(window_, &frame);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  ::SetWindowPos(window_, nullptr, (::GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                 (::GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Backend::FocusEdit() {
  if (window_ == nullptr) return;
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    if (form_->controls[i].kind == ControlKind::Edit) {
      ::SetFocus(controls_[i]);
      return;
    }
  }
}

HWND Win32Backend::Control(std::size_t index) const {
  return index < controls_.size() ? controls_[index] : nullptr;
}

// The edit calls' contract; null only before the window is made or after it is gone.
HWND Win32Backend::EditControl(std::size_t index) const {
  app::RequireEditControl(*form_, index);
  return Control(index);
}

std::optional<std::size_t> Win32Backend::IndexOf(HWND control) const {
  if (control == nullptr) return std::nullopt;
  const auto at = std::find(controls_.begin(), controls_.end(), control);
  if (at == controls_.end()) return std::nullopt;
  return static_cast<std::size_t>(at - controls_.begin());
}

// The field is painted whole, through a bitmap, so it needs no erasing first; whatever the
// system's edit may have drawn outside its painting is painted again. Its focus goes to the
// preview's timing once the edit has taken it in.
LRESULT CALLBACK Win32Backend::EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self =
      reinterpret_cast<Win32Backend*>(::GetWindowLongPtrA(::GetParent(edit), GWLP_USERDATA));
  if (message == WM_ERASEBKGND) return 1;
  if (self == nullptr) return win32::PassToEdit(edit, systemEditProc, message, wParam, lParam);
  switch (message) {
    case WM_PAINT:
      if (wParam != 0) break;  // painting into a given context is the system's own
      win32::PaintNameField(edit, systemEditProc, self->style_);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      const LRESULT result = win32::PassToEdit(edit, systemEditProc, message, wParam, lParam);
      if (self->IndexOf(edit) == self->form_->preview.edit) {
        self->timing_->FieldFocusChanged(message == WM_SETFOCUS);
      }
      return result;
    }
    case WM_KEYDOWN:
      // Return, once a press and without Ctrl, and F2 are the form's.
      if (wParam == VK_F2 || (wParam == VK_RETURN && (::GetKeyState(VK_CONTROL) & 0x8000) == 0)) {
        const auto index = self->IndexOf(edit);
        if (index && (wParam == VK_F2 || (lParam & kKeyWasDown) == 0)) {
          const app::FieldKey key = wParam == VK_F2 ? app::FieldKey::F2 : app::FieldKey::Return;
          ::PostMessageA(self->window_, kFieldKeyMessage, *index, static_cast<LPARAM>(key));
        }
        return 0;
      }
      break;
    case WM_CHAR:
      // A one-line edit takes no line break; Windows' own would beep at it.
      if (wParam == '\r' || wParam == '\n') return 0;
      break;
    default:
      break;
  }
  if (const auto handled =
          win32::KeepCodesWhole(edit, systemEditProc, message, wParam, lParam, self->style_)) {
    return *handled;
  }
  return win32::PassToEdit(edit, systemEditProc, message, wParam, lParam);
}

void Win32Backend::StartPreviewTimer(int milliseconds) {
  if (window_ != nullptr)
    ::SetTimer(window_, kPreviewTimer, static_cast<UINT>(milliseconds), nullptr);
}

void Win32Backend::StopPreviewTimer() {
  if (window_ != nullptr) ::KillTimer(window_, kPreviewTimer);
}

void Win32Backend::OnTimer(WPARAM timer) {
  if (timer == kPreviewTimer) {
    ::KillTimer(window_, kPreviewTimer);  // one-shot: a Windows timer repeats until killed
    NoticePointerGone();
    timing_->TimerEnded();
  } else if (timer == kWatchTimer) {
    NoticePointerGone();
  }
}

// Windows sends no move once the pointer is over another program's window (or has left ours
// faster than a move is sampled): where the pointer is, is looked at before the timer's end
// counts and, while the preview shows, every kWatchMs. Off our controls, that is a move over
// none of them.
void Win32Backend::NoticePointerGone() {
  POINT pointer{};
  if (!::GetCursorPos(&pointer)) return;
  if (!IndexOf(::WindowFromPoint(pointer))) timing_->PointerMoved(std::nullopt);
}

void Win32Backend::ShowPreview() {
  RECT frame{};
  ::GetWindowRect(window_, &frame);
  const int width = frame.right - frame.left;
  const int height = win32::PreviewHeight(PreviewFont());
  if (preview_ == nullptr) {
    // Owned by the main window: above it, never in the task bar, never activated.
    preview_ = ::CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, win32::kNamePreviewClass, "",
                                 WS_POPUP, frame.left, frame.bottom, width, height, window_,
                                 nullptr, instance_, this);
    if (preview_ == nullptr) return;
  }
  ::SetWindowPos(preview_, nullptr, frame.left, frame.bottom + 1, width, height,
                 SWP_NOACTIVATE | SWP_NOZORDER | SWP_SHOWWINDOW);
  ::InvalidateRect(preview_, nullptr, TRUE);
  previewShown_ = true;
  ::SetTimer(window_, kWatchTimer, kWatchMs, nullptr);
}

void Win32Backend::RedrawPreview() {
  if (preview_ != nullptr && previewShown_) ::InvalidateRect(preview_, nullptr, TRUE);
}

void Win32Backend::HidePreview() {
  if (window_ != nullptr) ::KillTimer(window_, kWatchTimer);
  if (preview_ != nullptr && previewShown_) ::ShowWindow(preview_, SW_HIDE);
  previewShown_ = false;
}

LRESULT CALLBACK Win32Backend::PreviewProc(HWND preview, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
  if (message == WM_NCCREATE) {
    ::SetWindowLongPtrA(
        preview, GWLP_USERDATA,
        reinterpret_cast<LONG_PTR>(reinterpret_cast<const CREATESTRUCTA*>(lParam)->lpCreateParams));
  }
  auto* self = reinterpret_cast<Win32Backend*>(::GetWindowLongPtrA(preview, GWLP_USERDATA));
  switch (message) {
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_ERASEBKGND:
      return 1;  // painted whole in WM_PAINT
    case WM_PAINT:
      if (self != nullptr) {
        try {
          self->PaintPreview();
          return 0;
        } catch (...) {
          break;
        }
      }
      break;
    case WM_NCDESTROY:
      if (self != nullptr) self->preview_ = nullptr;
      break;
    default:
      break;
  }
  return ::DefWindowProcA(preview, message, wParam, lParam);
}

HFONT Win32Backend::PreviewFont() { return fonts_.Get(app::PreviewFont(form_->font)); }

// What the timing says the strip shows: the name the game has now, labelled, or the field's.
void Win32Backend::PaintPreview() {
  if (const auto current = timing_->ShownCurrentName()) {
    win32::PaintPreview(preview_, current->label, current->name, current->hint, style_,
                        PreviewFont());
  } else {
    win32::PaintPreview(preview_, {}, win32::WindowText(EditControl(form_->preview.edit)), {},
                        style_, PreviewFont());
  }
}

}  // namespace backends
