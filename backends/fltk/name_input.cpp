#include "backends/fltk/name_input.h"

#include <FL/Fl.H>
#include <FL/fl_ask.H>

#include <climits>
#include <string_view>

#include "backends/fltk/cp1252_text.h"

NameInput::NameInput(int x, int y, int w, int h) : Fl_Input(x, y, w, h) {
  maximum_size(INT_MAX);  // the name has no length limit
}

int NameInput::handle(int event) {
  if (event == FL_KEYBOARD || event == FL_PASTE) {
    const std::string_view incoming(Fl::event_text(), static_cast<std::size_t>(Fl::event_length()));
    if (!backends::FieldInputToCp1252(incoming)) {
      fl_beep();
      return 1;  // taken, and dropped: a paste goes whole or not at all
    }
  }
  return Fl_Input::handle(event);
}
