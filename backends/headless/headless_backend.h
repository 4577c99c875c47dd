// A backend without a window, driven by tests: it records every dialog, answers message
// boxes from a script, holds the edit field's text and caret, and stands in for the pointer,
// the field's focus and the preview's timer, which a test moves, gives and ends itself.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/backend.h"
#include "name/whole_codes.h"

namespace backends {

class HeadlessBackend final : public app::Backend {
 public:
  struct Dialog {
    enum class Kind { Message, Box };
    Kind kind;
    std::string text;
    std::string caption;
    unsigned flags;             // 0 for a plain message
    bool previewShown = false;  // the preview still showed when the dialog came up
  };

  // The preview's timer and window, as the timing left them.
  struct Preview {
    std::optional<int> timer;  // the milliseconds of the running timer
    int timerStarts = 0;
    bool shown = false;
    int draws = 0;  // each showing and each redrawing of the name
    // What the last draw showed: the label before the name and the hint after it (empty:
    // none), and the name.
    std::string label;
    std::string hint;
    std::string name;
  };

  // What each MessageBox call answers, in order; an unscripted box answers IDCANCEL.
  std::deque<int> answers;

  std::vector<Dialog> dialogs;
  std::vector<std::string> opened;  // paths handed to ShellOpen
  // Whether no program opens what ShellOpen is handed: then it reports the path as the address
  // that was not opened.
  bool nothingOpens = false;
  std::string title;  // the program's title, as the task bar would show it
  bool closed = false;
  bool terminated = false;
  Preview preview;

  // Raises the window's events as a user's click would.
  void Show();
  void Click(std::size_t control);

  // The keys of the edit field, as a toolkit's field handles them: Backspace, Delete and the
  // caret's steps (Shift extending the selection) with a colour code as one thing
  // (name/whole_codes.h); Return and F2 go to the form.
  enum class Key { Backspace, Delete, Left, Right, ShiftLeft, ShiftRight, Return, F2 };
  void PressKey(std::size_t control, Key key);
  // The pointer selects from `anchor` to `caret` in the field, or clicks where they are equal.
  void Select(std::size_t control, name::FieldSelection selection);
  // Typed or pasted at the caret, over what is selected.
  void Type(std::size_t control, std::string_view text);
  name::FieldSelection EditSelection(std::size_t control);

  // What the user does that the preview's timing hears of: the pointer moves over a control
  // (or over none), the field gains or loses the keyboard focus, the window is moved.
  void MovePointer(std::optional<std::size_t> control);
  void FocusField(bool focused);
  void MoveWindow();
  // The running timer runs out; false when none runs.
  bool EndTimer();

  char EditColourEscape(std::size_t control);

  // app::Backend
  void SetTitle(std::string_view text) override { title = text; }
  void CreateMainWindow(const app::FormDescription& form, app::FormEvents& events,
                        app::PreviewTiming& timing) override;
  int Run() override;
  void Terminate() override { terminated = true; }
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
  void StopPreviewTimer() override { preview.timer.reset(); }
  void ShowPreview() override;
  void RedrawPreview() override;
  void HidePreview() override { preview.shown = false; }

 private:
  struct EditState {
    std::string text;
    name::FieldSelection selection{0, 0};
    char escape = app::kInitialColourEscape;
  };
  EditState& Edit(std::size_t control);
  void Replace(std::size_t control, name::FieldRange range, std::string_view text);
  void DrawPreview();

  std::map<std::size_t, EditState> edits_;
  const app::FormDescription* form_ = nullptr;
  app::FormEvents* events_ = nullptr;
  app::PreviewTiming* timing_ = nullptr;
};

}  // namespace backends
