// The name field. The program stores names in code page 1252, so a character that code page
// cannot hold is refused where it would come in (typed or pasted), with a beep, instead of
// being lost or garbled when the name is saved.
#pragma once

#include <FL/Fl_Input.H>

class NameInput final : public Fl_Input {
 public:
  NameInput(int x, int y, int w, int h);
  int handle(int event) override;
};
