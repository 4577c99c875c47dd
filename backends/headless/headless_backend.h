// A backend without a window, driven by tests: it records every dialog, answers message
// boxes from a script, and holds the edit field's text and caret.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "app/backend.h"

namespace backends {

using app::Backend;
using app::ControlDescription;
using app::FormDescription;
using app::FormEvents;

class HeadlessBackend final : public Backend {
 public:
  struct Dialog {
    enum class Kind { Message, Box };
    Kind kind;
    std::string text;
    std::string caption;
    unsigned flags;  // 0 for a plain message
  };

  // What each MessageBox call answers, in order; an unscripted box answers IDCANCEL.
  std::deque<int> answers;

  std::vector<Dialog> dialogs;
  std::vector<std::string> opened;  // paths handed to ShellOpen
  std::string title;                // the application's, as the task bar would show it
  bool closed = false;
  bool terminated = false;

  // Raises the window's events as a user's click would.
  void Show();
  void Click(std::size_t control);

  // Backend
  void SetTitle(std::string_view text) override { title = text; }
  void CreateMainWindow(const FormDescription& form, FormEvents& events) override;
  int Run() override;
  void Terminate() override { terminated = true; }
  void CloseMainWindow() override { closed = true; }
  void ShowMessage(std::string_view text, std::string_view caption) override;
  int MessageBox(std::string_view text, std::string_view caption, unsigned flags) override;
  void ShellOpen(std::string_view path) override { opened.emplace_back(path); }
  std::string EditText(std::size_t control) override { return edits_[control].text; }
  void SetEditText(std::size_t control, std::string_view text) override;
  int EditSelStart(std::size_t control) override { return edits_[control].selStart; }
  void SetEditSelStart(std::size_t control, int position) override;
  void SetEditColourEscape(std::size_t control, char escape) override {
    edits_[control].escape = escape;
  }
  char EditColourEscape(std::size_t control) { return edits_[control].escape; }

 private:
  struct EditState {
    std::string text;
    int selStart = 0;
    char escape = '\x1B';
  };
  std::map<std::size_t, EditState> edits_;
  FormEvents* events_ = nullptr;
};

}  // namespace backends
