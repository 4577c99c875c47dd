// The name as the other players will see it, in a small borderless window below the main
// window: as the server keeps it, in the game's colours, bold, on a dark ground. It is a
// menu-style (override-redirect) window: no caption, no task bar entry, and it never takes the
// keyboard focus.
#pragma once

#include <FL/Fl_Menu_Window.H>

#include <string>
#include <string_view>

#include "app/backend.h"
#include "backends/fltk/fltk_font.h"
#include "name/name_style.h"

namespace backends {

class NamePreviewWindow final : public Fl_Menu_Window {
 public:
  NamePreviewWindow(int width, FltkFont font);

  // The name in code page 1252 and the style of its colour codes, after a label and with a
  // hint at the line's end (code page 1252, drawn dimmed; none when empty); redrawn at once
  // when shown.
  void name(std::string_view label, std::string_view cp1252, std::string_view hint,
            const name::NameStyle& style);
  // The field's text, in UTF-8, without a label: as much of it as the preview can show.
  void fieldName(std::string_view utf8, const name::NameStyle& style);

 protected:
  void draw() override;

 private:
  void DrawName();

  std::string label_;
  std::string hint_;
  std::string text_;
  name::NameStyle style_ = name::StyleOfEscape(app::kInitialColourEscape);
  FltkFont font_;
};

}  // namespace backends
