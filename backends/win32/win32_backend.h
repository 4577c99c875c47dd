// The Windows backend on the raw Win32 API. Every call is the ANSI one: the name and the
// file are bytes in the ANSI code page, and no conversion happens anywhere.
//
// One window procedure for the main window with a small handler per message; the controls
// are the system's EDIT and LISTBOX and the program's own speed button.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "app/backend.h"
#include "backends/win32/font_cache.h"
#include "name/name_style.h"

namespace backends {

using app::Backend;
using app::ControlDescription;
using app::FormDescription;
using app::FormEvents;

class Win32Backend final : public Backend {
 public:
  explicit Win32Backend(HINSTANCE instance);
  Win32Backend(const Win32Backend&) = delete;
  Win32Backend& operator=(const Win32Backend&) = delete;
  ~Win32Backend() override;

  // Backend
  void SetTitle(std::string_view title) override { title_ = title; }
  void CreateMainWindow(const FormDescription& form, FormEvents& events) override;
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

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  bool OnCreate();
  void OnActivate(WPARAM wParam);
  void OnCommand(WPARAM wParam, LPARAM lParam);
  void OnDestroy();

  HWND CreateControl(std::size_t index, const ControlDescription& control);

  // The name field paints itself with a swatch over the escape of each colour code.
  static LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);

  // The preview below the window: shown after the pointer rests over a hot control, gone
  // when it leaves, when the window moves, is deactivated or closes, and before any dialog.
  static LRESULT CALLBACK PreviewProc(HWND preview, UINT message, WPARAM wParam, LPARAM lParam);
  void PointerOver(HWND control);
  bool IsHot(HWND control) const;
  void OnTimer(WPARAM timer);
  void ShowPreview();
  void HidePreview();
  void PaintPreview();
  HFONT PreviewFont();  // the form's font, bold and a little larger
  void CentreOnScreen();
  void FocusEdit();
  HWND Control(std::size_t index) const;

  HINSTANCE instance_;
  std::string title_;
  const FormDescription* form_ = nullptr;
  FormEvents* events_ = nullptr;
  HWND window_ = nullptr;
  std::vector<HWND> controls_;  // by index into the form's controls
  win32::FontCache fonts_;
  HWND preview_ = nullptr;
  bool previewShown_ = false;
  name::NameStyle style_ = name::kEscStyle;
};

}  // namespace backends
