// When the preview of the name shows and hides. The backends report what they see (the
// pointer over a control, the field's keyboard focus, a change of the name, a move of the
// window, a dialog coming up) and this decides; they only run its one-shot timer and draw.
//
// The rules, the same on every system:
// - The preview shows once the pointer has rested over one of the hot controls for
//   kRestMilliseconds, while the name field holds the keyboard focus and the name is not
//   empty. Every move over a hot control starts the rest again; a press or a release without
//   a move does not break it.
// - It goes when the pointer leaves the hot controls, when the field loses the keyboard focus
//   (another program or a dialog became active), when the window moves or closes, before any
//   of the program's dialogs, and when the name becomes empty. It does not come back until
//   the pointer rests again.
// - While it shows, it follows every change of the name at once.
// - Until the name first changes, the preview shows the name the game gives the player now,
//   labelled as such and with a hint of how to take it into the field, where the form has
//   given one: then it shows for the empty field too.
//
// The field's focus stands for the window being the active one: the field is the window's
// only control that takes the focus, and it takes it back whenever the window becomes active.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "app/controls.h"

namespace app {

// What the preview's timing asks of a backend: one one-shot timer and the preview's window.
// None of these may throw: they run inside the toolkit's callbacks.
class PreviewDisplay {
 public:
  // Starts the timer, replacing one that runs. When it runs out the backend calls
  // PreviewTiming::TimerEnded(), once.
  virtual void StartPreviewTimer(int milliseconds) = 0;
  virtual void StopPreviewTimer() = 0;

  // Shows the preview of the edit's current name below the main window.
  virtual void ShowPreview() = 0;
  // Draws the shown preview again, for the edit's name as it is now.
  virtual void RedrawPreview() = 0;
  virtual void HidePreview() = 0;

 protected:
  ~PreviewDisplay() = default;
};

class PreviewTiming {
 public:
  // How long the pointer rests before the preview shows: shorter than a tooltip's delay
  // (half a second on Windows, a second in FLTK), since the user is waiting for it.
  static constexpr int kRestMilliseconds = 400;

  PreviewTiming(PreviewDisplay& display, const NamePreview& preview);

  // The pointer moved over the control with this index in the form's controls, or over none
  // of them (nullopt): over the window's ground or its frame, or out of the window.
  void PointerMoved(std::optional<std::size_t> control);
  void TimerEnded();
  void FieldFocusChanged(bool focused);
  void NameChanged(bool empty);
  void WindowMoved();
  void WindowClosed();
  // Called by the application before each of its dialogs.
  void BeforeDialog();

  bool Shown() const { return shown_; }

  // The name the game gives the player now, the label that marks it as that and the hint that
  // says how it is taken into the field (texts that live as long as the program: messages.h).
  void SetCurrentName(std::string_view label, std::string_view name, std::string_view hint);
  struct CurrentName {
    std::string_view label;
    std::string_view name;
    std::string_view hint;
  };
  // The current name as the form gave it; none where it gave none.
  std::optional<CurrentName> GivenCurrentName() const;
  // What the preview shows instead of the field's name: the current name, until the field's
  // first change. A backend draws it when there is one.
  std::optional<CurrentName> ShownCurrentName() const;

 private:
  bool IsHot(std::optional<std::size_t> control) const;
  bool HasSomethingToShow() const { return !nameEmpty_ || ShownCurrentName().has_value(); }
  void Hide();

  PreviewDisplay& display_;
  NamePreview preview_;
  bool overHotControl_ = false;
  bool fieldFocused_ = false;
  bool nameEmpty_ = true;  // the field starts empty
  bool resting_ = false;   // the timer runs
  bool shown_ = false;
  bool nameChanged_ = false;       // since the window opened
  std::string_view currentLabel_;  // empty: no current name was given
  std::string currentName_;
  std::string_view currentHint_;
};

}  // namespace app
