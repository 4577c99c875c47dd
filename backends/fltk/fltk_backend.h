// The Linux backend: the main window and its dialogs on FLTK 1.3. Texts arrive in code
// page 1252 and are converted to FLTK's UTF-8 here, and back.
#pragma once

#include <FL/Fl_Double_Window.H>

#include <memory>
#include <vector>

#include "app/backend.h"
#include "backends/fltk/name_input.h"
#include "backends/fltk/name_preview.h"

namespace backends {

class FltkBackend final : public app::Backend {
 public:
  FltkBackend();
  ~FltkBackend() override;

  void SetTitle(std::string_view title) override;
  void CreateMainWindow(const app::FormDescription& form, app::FormEvents& events) override;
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
  class MainWindow;

  NameInput& Edit(std::size_t control);
  void Click(std::size_t control);
  // Without a window manager nobody gives the focus back after a dialog: the field takes it.
  void RefocusField();

  // The preview: shown after the pointer rests over a hot control, gone when it leaves, when
  // the window moves, loses the focus or closes, and before any dialog.
  void PointerMoved(int x, int y, bool inside);
  void NameChanged();
  void ShowPreview();
  void PlacePreview();
  void HidePreview();
  static void OnRest(void* self);

  std::unique_ptr<MainWindow> window_;
  const app::FormDescription* form_ = nullptr;
  std::unique_ptr<NamePreviewWindow> preview_;
  bool pointerHot_ = false;
  std::vector<NameInput*> edits_;  // by control index; null for the other controls
  NameInput* firstField_ = nullptr;
  app::FormEvents* events_ = nullptr;
};

}  // namespace backends
