// The name field. The program stores names in code page 1252, so a character that code page
// cannot hold is refused where it would come in (typed or pasted), with a beep, instead of
// being lost or garbled when the name is saved.
//
// The escape of each colour code is drawn as a small square in the code's colour over the
// glyph FLTK shows for it (`^[` for ESC, the caret itself for '^'), by the game's code rule;
// the text itself is untouched, so the caret, the selection and typing behave as in a plain
// input. Only the codes on the part of the line FLTK draws are measured, so a name of any
// length costs one line's drawing.
#pragma once

#include <FL/Fl_Input.H>

#include <functional>
#include <utility>

#include "app/backend.h"
#include "name/name_style.h"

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

 protected:
  void draw() override;

 private:
  void DrawSwatches();

  name::NameStyle style_ = name::StyleOfEscape(app::kInitialColourEscape);
  std::function<void(bool)> onFocusChange_;
};

}  // namespace backends
