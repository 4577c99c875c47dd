// The Windows backend on the raw Win32 API. Every call is the ANSI one: the name and the
// file are bytes in the ANSI code page, and no conversion happens anywhere.
//
// One window procedure for the main window with a small handler per message; the controls
// are the system's EDIT and the program's own speed button.
#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/backend.h"
#include "backends/win32/font_cache.h"
#include "name/name_style.h"

namespace backends {

class Win32Backend final : public app::Backend {
 public:
  explicit Win32Backend(HINSTANCE instance);
  Win32Backend(const Win32Backend&) = delete;
  Win32Backend& operator=(const Win32Backend&) = delete;
  ~Win32Backend() override;

  // app::Backend
  void SetTitle(std::string_view title) override { title_ = title; }
  void CreateMainWindow(const app::FormDescription& form, app::FormEvents& events,
                        app::PreviewTiming& timing) override;
  int Run() override;
  void Terminate() override;
  void CloseMainWindow() override;
  void ShowMessage(std::string_view text, std::string_view caption) override;
  int MessageBox(std::string_view text, std::string_view caption, unsigned flags) override;
  void ShellOpen(std::string_view path) override;
  std::string EditText(std::size_t control) override;
  void SetEditText(std::size_t control, std::string_view text) override;
  int EditSelStart(std::size_t control) override;
  void SetEditSelStart(std::size_t control, int position) override;
  void SetEditColourEscape(std::size_t control, char escape) override;

  // app::PreviewDisplay
  void StartPreviewTimer(int milliseconds) override;
  void StopPreviewTimer() override;
  void ShowPreview() override;
  void RedrawPreview() override;
  void HidePreview() override;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  bool OnCreate();
  void OnActivate(WPARAM wParam);
  void OnCommand(WPARAM wParam, LPARAM lParam);
  void OnDestroy();

  HWND CreateControl(std::size_t index, const app::ControlDescription& control);

  // The name field paints itself with a swatch over the escape of each colour code, and tells
  // the preview's timing of its focus.
  static LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);

  // The preview below the window, shown and hidden as app::PreviewTiming decides.
  static LRESULT CALLBACK PreviewProc(HWND preview, UINT message, WPARAM wParam, LPARAM lParam);
  void OnTimer(WPARAM timer);
  void NoticePointerGone();
  void PaintPreview();
  HFONT PreviewFont();
  void CentreOnScreen();
  void FocusEdit();
  HWND Control(std::size_t index) const;
  HWND EditControl(std::size_t index) const;
  std::optional<std::size_t> IndexOf(HWND control) const;

  HINSTANCE instance_;
  std::string title_;
  const app::FormDescription* form_ = nullptr;
  app::FormEvents* events_ = nullptr;
  app::PreviewTiming* timing_ = nullptr;
  HWND window_ = nullptr;
  std::vector<HWND> controls_;  // by index into the form's controls
  win32::FontCache fonts_;
  HWND preview_ = nullptr;
  bool previewShown_ = false;
  name::NameStyle style_ = name::StyleOfEscape(app::kInitialColourEscape);
};

}  // namespace backends
