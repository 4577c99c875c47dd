// The Linux backend: the main window and its dialogs on FLTK 1.3. Texts arrive in code
// page 1252 and are converted to FLTK's UTF-8 here, and back.
#pragma once

#include <FL/Fl_Double_Window.H>

#include <memory>
#include <optional>
#include <vector>

#include "app/backend.h"
#include "backends/fltk/name_input.h"
#include "backends/fltk/name_preview.h"
#include "backends/fltk/paste_in_parts.h"

namespace backends {

class FltkBackend final : public app::Backend {
 public:
  FltkBackend();
  ~FltkBackend() override;

  // app::Backend
  void SetTitle(std::string_view title) override;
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
  class MainWindow;

  NameInput& Edit(std::size_t control);
  NameInput& PreviewEdit() { return Edit(form_->preview.edit); }
  void Click(std::size_t control);
  void FieldKey(std::size_t control, app::FieldKey key);
  void AfterDialog();
  // Without a window manager nobody gives the focus back after a dialog: the field takes it.
  void RefocusField();

  // The visible control under a point of the window, if any.
  std::optional<std::size_t> ControlAt(int x, int y) const;
  void NameChanged(std::size_t control);
  void PlacePreview();
  void ShowPreviewName();
  static void OnPreviewTimer(void* self);

  PasteInPartsRefusal pasteInParts_;  // first: it outlives every window
  const app::FormDescription* form_ = nullptr;
  app::FormEvents* events_ = nullptr;
  app::PreviewTiming* timing_ = nullptr;
  std::unique_ptr<NamePreviewWindow> preview_;
  std::unique_ptr<MainWindow> window_;  // after preview_: goes first, while the preview is there
  std::vector<NameInput*> edits_;       // by control index; null for the other controls
  NameInput* firstField_ = nullptr;
};

}  // namespace backends
