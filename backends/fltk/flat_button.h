// A flat picture button: no border until the pointer is over it, a pressed look while held,
// firing when released over it. It never takes the keyboard focus, so the name field keeps
// its caret while the buttons are clicked.
#pragma once

#include <FL/Fl_Widget.H>

#include <functional>
#include <memory>
#include <string>

#include "backends/fltk/pictures.h"

namespace backends {

class FlatButton final : public Fl_Widget {
 public:
  // `caption` is UTF-8 and may be empty; `captionSize` is the largest font size in pixels.
  FlatButton(int x, int y, int w, int h, std::unique_ptr<Picture> picture, std::string caption,
             int captionSize, std::function<void()> onClick);

  int handle(int event) override;

 protected:
  void draw() override;

 private:
  void DrawCaptioned();
  void DrawPictureOnly();
  int PressShift() const;

  std::unique_ptr<Picture> picture_;
  std::string caption_;
  int captionSize_;
  std::function<void()> onClick_;
  bool hovered_ = false;
  bool held_ = false;    // the mouse button went down on it and is not yet released
  bool inside_ = false;  // the pointer is over it while held
};

}  // namespace backends
