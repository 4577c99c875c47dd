// The running program on its backend: its title, its main window's making, its message
// loop and its dialogs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/backend.h"
#include "app/preview_timing.h"

namespace app {

class Program {
 public:
  // The backend outlives the program.
  explicit Program(Backend& backend) : backend_(backend) {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Backend& backend() const { return backend_; }

  // The title names the program in the task bar and captions its messages.
  void SetTitle(std::string_view title);

  // Makes the main window, the only one this program has, and times its name preview.
  void CreateMainWindow(const FormDescription& form, FormEvents& events);

  int Run() { return backend_.Run(); }
  void Terminate() { backend_.Terminate(); }

  // Every dialog goes through these three, and the preview goes before each of them: it
  // would stand over the dialog, or beside it as if it belonged to it.
  int MessageBox(std::string_view text, std::string_view caption, unsigned flags);
  // The error box: the message with the error icon, captioned with the title; a full stop is
  // added when the message's last character comes after '.' in code order.
  void ShowError(std::string_view message);
  // The plain message, captioned with the title.
  void ShowMessage(std::string_view text);

  // The name the game gives the player now, which the preview shows after the label, with the
  // hint of how to take it into the field, until the name field first changes
  // (app::PreviewTiming).
  void ShowCurrentName(std::string_view label, std::string_view name, std::string_view hint);
  // That name, as the preview shows it after the label; none where the form gave none.
  std::optional<std::string> CurrentName() const;

 private:
  void BeforeDialog();

  Backend& backend_;
  std::string title_;
  std::optional<PreviewTiming> preview_;  // from the main window's creation on
};

}  // namespace app
