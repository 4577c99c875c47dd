// The name field. The program stores names in code page 1252, so a character that code page
// cannot hold is refused where it would come in (typed or pasted), with a beep, instead of
// being lost or garbled when the name is saved.
//
// The escape of each colour code is drawn as a small square in the code's colour over the
// `^[` FLTK shows for it; the text itself is untouched, so the caret, the selection and typing
// behave as in a plain input.
#pragma once

#include <FL/Fl_Input.H>

#include <functional>
#include <utility>

#include "app/backend.h"

namespace backends {

class NameInput final : public Fl_Input {
 public:
  NameInput(int x, int y, int w, int h);
  int handle(int event) override;

  // The byte that starts a colour code in this field.
  void colourEscape(char escape);
  char colourEscape() const { return escape_; }

  // Called with true when the field gains the keyboard focus, with false when it loses it.
  void focusChanged(std::function<void(bool focused)> onChange) {
    onFocusChange_ = std::move(onChange);
  }

 protected:
  void draw() override;

 private:
  void DrawSwatches();

  char escape_ = app::kInitialColourEscape;
  std::function<void(bool)> onFocusChange_;
};

}  // namespace backends
