// The form's fonts in FLTK. FLTK 1.3 has its Helvetica on every system, which stands in for
// whatever face the form names; a bold font takes its bold face. FLTK's font size is the
// character height in pixels, as the form's height is (without its sign).
#pragma once

#include <FL/Enumerations.H>

#include "app/controls.h"

namespace backends {

struct FltkFont {
  Fl_Font face;
  int size;
  bool underline;  // FLTK 1.3 fonts have no underline: the widget draws the line itself
};

FltkFont ToFltkFont(const app::Font& font);

}  // namespace backends
