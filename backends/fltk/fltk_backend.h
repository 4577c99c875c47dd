// The Linux backend: the main window and its dialogs on FLTK 1.3. Texts arrive in code
// page 1252 and are converted to FLTK's UTF-8 here, and back.
#pragma once

#include <FL/Fl_Double_Window.H>

#include <memory>
#include <vector>

#include "app/backend.h"
#include "backends/fltk/name_input.h"

class FltkBackend final : public app::Backend {
 public:
  FltkBackend();
  ~FltkBackend() override;

  void SetTitle(std::string_view title) override;
  void CreateMainWindow(const app::FormDescription& form,
                        app::FormEvents& events) override;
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

 private:
  NameInput& Edit(std::size_t control);
  void Click(std::size_t control);
  // Without a window manager nobody gives the focus back after a dialog: the field takes it.
  void RefocusField();

  std::unique_ptr<Fl_Double_Window> window_;
  std::vector<NameInput*> edits_;  // by control index; null for the other controls
  NameInput* firstField_ = nullptr;
  app::FormEvents* events_ = nullptr;
};
