// The name field. The program stores names in code page 1252, so a character that code page
// cannot hold is refused where it would come in (typed or pasted), with a beep, instead of
// being lost or garbled when the name is saved.
//
// The escape of each colour code is drawn as a small square in the code's colour over the
// glyph FLTK shows for it (`^[` for ESC, the caret itself for '^'), by the game's code rule;
// the text itself is untouched. Only the codes on the part of the line FLTK draws are
// measured, so a name of any length costs one line's drawing.
//
// A code is one thing for the keys and the pointer (name/whole_codes.h): Backspace, Delete and
// the word deletions erase it whole, the caret's moves step over it, and a selection takes it
// whole; typing and pasting are FLTK's own. Return and F2 go to the form, once a press.
#pragma once

#include <FL/Fl_Input.H>

#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "app/backend.h"
#include "app/controls.h"
#include "name/name_style.h"
#include "name/whole_codes.h"

namespace backends {

class NameInput final : public Fl_Input {
 public:
  NameInput(int x, int y, int w, int h);
  int handle(int event) override;

  // The style of colour code this field shows.
  void colourStyle(const name::NameStyle& style);
  const name::NameStyle& colourStyle() const { return style_; }

  // Called with true when the field gains the keyboard focus, with false when it loses it.
  void focusChanged(std::function<void(bool focused)> onChange) {
    onFocusChange_ = std::move(onChange);
  }

  // Called with each press of the keys that are the form's.
  void formKey(std::function<void(app::FieldKey)> onKey) { onFormKey_ = std::move(onKey); }

  // Return is up, or held since a press that was not the field's (a dialog's it closed): then
  // it is not the field's until released.
  void lookAtReturn();

 protected:
  void draw() override;

 private:
  void DrawSwatches();
  // What the field does itself with a key: 1 when it took it, nothing when FLTK is to have it.
  std::optional<int> HandleKey();
  void Erase(name::FieldRange range);
  // The selection FLTK made by a move or the pointer, as the rule finishes it.
  void Select(name::FieldSelection selection);
  name::FieldSelection Selection() const;
  std::string_view Text() const;

  name::NameStyle style_ = name::StyleOfEscape(app::kInitialColourEscape);
  std::function<void(bool)> onFocusChange_;
  std::function<void(app::FieldKey)> onFormKey_;
  bool returnHeld_ = false;
};

}  // namespace backends
