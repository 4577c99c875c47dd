// The name as the game will show it, in a small borderless window below the main window:
// the colour codes applied, bold, on a dark ground. It is a menu-style (override-redirect)
// window: no caption, no task bar entry, and it never takes the keyboard focus.
#pragma once

#include <FL/Fl_Menu_Window.H>

#include <string>
#include <string_view>

#include "app/backend.h"
#include "backends/fltk/fltk_font.h"

namespace backends {

class NamePreviewWindow final : public Fl_Menu_Window {
 public:
  NamePreviewWindow(int width, FltkFont font);

  // The name in code page 1252 and the byte that starts its colour codes; redrawn at once
  // when shown.
  void name(std::string_view cp1252, char escape);

 protected:
  void draw() override;

 private:
  void DrawName();

  std::string text_;
  char escape_ = app::kInitialColourEscape;
  FltkFont font_;
};

}  // namespace backends
