// A flat picture button: no border until the pointer is over it, a pressed look while held,
// firing when released over it. It never takes the keyboard focus, so the name field keeps
// its caret while the buttons are clicked.
#pragma once

#include <FL/Fl_Widget.H>

#include <functional>
#include <memory>
#include <string>

#include "backends/fltk/fltk_font.h"
#include "backends/fltk/pictures.h"

namespace backends {

class FlatButton final : public Fl_Widget {
 public:
  // `caption` is UTF-8 and may be empty; its font's size is the largest it is drawn at.
  FlatButton(int x, int y, int w, int h, std::unique_ptr<Picture> picture, std::string caption,
             FltkFont captionFont, std::function<void()> onClick);

  int handle(int event) override;

  // The part of the button it draws (window coordinates): all of it unless set, and less
  // where another control lies over it (app::DrawnPart).
  void drawnPart(int x, int y, int w, int h) { drawn_ = {x, y, w, h}; }

 protected:
  void draw() override;

 private:
  void DrawCaptioned();
  void DrawPictureOnly();
  int PressShift() const;

  std::unique_ptr<Picture> picture_;
  std::string caption_;
  FltkFont captionFont_;
  std::function<void()> onClick_;
  struct {
    int x, y, w, h;
  } drawn_{x(), y(), w(), h()};
  bool hovered_ = false;
  bool held_ = false;    // the mouse button went down on it and is not yet released
  bool inside_ = false;  // the pointer is over it while held
};

}  // namespace backends
