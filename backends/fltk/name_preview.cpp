#include "backends/fltk/name_preview.h"

#include <FL/fl_draw.H>

#include <exception>
#include <string_view>

#include "backends/fltk/cp1252_text.h"
#include "name/colour_runs.h"

namespace {

constexpr Fl_Font kFont = FL_HELVETICA_BOLD;
constexpr int kPadding = 6;

Fl_Color Colour(name::Rgb rgb) { return fl_rgb_color(rgb.red, rgb.green, rgb.blue); }

}  // namespace

NamePreviewWindow::NamePreviewWindow(int width, int fontSize)
    : Fl_Menu_Window(width, 1), fontSize_(fontSize) {
  fl_font(kFont, fontSize_);
  size(width, fl_height() + kPadding);
  clear_border();
  set_override();
  set_tooltip_window();
  end();
}

void NamePreviewWindow::text(std::string_view cp1252) {
  if (cp1252 == text_) return;
  text_ = cp1252;
  redraw();
}

void NamePreviewWindow::colourStyle(const name::NameStyle& style) {
  style_ = style;
  redraw();
}

void NamePreviewWindow::draw() {
  fl_color(Colour(name::kPreviewGround));
  fl_rectf(0, 0, w(), h());
  try {
    DrawName();
  } catch (const std::exception&) {
    // The ground is drawn; the name is missing until the next change.
  }
}

void NamePreviewWindow::DrawName() {
  fl_font(kFont, fontSize_);
  const auto width = [](std::string_view bytes) {
    return static_cast<int>(fl_width(backends::Cp1252ToUtf8(bytes).c_str()) + 0.5);
  };
  const std::string ellipsis = backends::Cp1252ToUtf8("…");
  const int ellipsisWidth = static_cast<int>(fl_width(ellipsis.c_str()) + 0.5);
  const name::PreviewLine line =
      name::LayOutPreview(text_, style_, w() - 2 * kPadding, ellipsisWidth, width);
  const int baseline = (h() + fl_height()) / 2 - fl_descent();
  const std::string_view shown = line.text;
  for (const auto& run : line.runs) {
    fl_color(Colour(run.colour));
    fl_draw(backends::Cp1252ToUtf8(shown.substr(run.begin, run.length)).c_str(),
            kPadding + run.left, baseline);
  }
  if (line.ellipsis) {
    fl_color(Colour(line.ellipsisColour));
    fl_draw(ellipsis.c_str(), kPadding + line.ellipsisLeft, baseline);
  }
}
