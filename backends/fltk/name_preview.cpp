#include "backends/fltk/name_preview.h"

#include <FL/fl_draw.H>

#include <exception>
#include <string_view>

#include "backends/fltk/cp1252_text.h"
#include "name/colour_runs.h"
#include "text/cp1252_codec.h"

namespace backends {

namespace {

constexpr int kPadding = 6;

// Enough of a name to fill the line several times over, codes and all.
constexpr std::size_t kFirstHeadBytes = 4096;

Fl_Color Colour(name::Rgb rgb) { return fl_rgb_color(rgb.red, rgb.green, rgb.blue); }

}  // namespace

NamePreviewWindow::NamePreviewWindow(int width, FltkFont font)
    : Fl_Menu_Window(width, 1), font_(font) {
  fl_font(font_.face, font_.size);
  size(width, fl_height() + kPadding);
  clear_border();
  set_override();
  set_tooltip_window();
  end();
}

void NamePreviewWindow::name(std::string_view label, std::string_view cp1252, std::string_view hint,
                             const name::NameStyle& style) {
  if (label == label_ && cp1252 == text_ && hint == hint_ && style == style_) return;
  label_ = label;
  hint_ = hint;
  text_ = cp1252;
  style_ = style;
  redraw();
}

// A pasted name may be megabytes, and every key would convert and compare all of it: the
// preview shows one line, so a head of the name is converted, and a longer one only where the
// cleaning read to its end (a head of codes or blanks only).
void NamePreviewWindow::fieldName(std::string_view utf8, const name::NameStyle& style) {
  const int room = w() - 2 * kPadding;
  for (std::size_t bytes = kFirstHeadBytes;; bytes *= 2) {
    const std::string_view head = Utf8Head(utf8, bytes);
    std::string cp1252 = FieldTextToCp1252(head);
    if (head.size() == utf8.size() || name::PreviewDecidedBy(cp1252, style, room)) {
      name({}, cp1252, {}, style);
      return;
    }
  }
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
  fl_font(font_.face, font_.size);
  const auto width = [](std::string_view bytes) {
    return static_cast<int>(fl_width(text::Cp1252ToUtf8(bytes).c_str()) + 0.5);
  };
  const std::string ellipsis = text::Cp1252ToUtf8("…");
  const int ellipsisWidth = static_cast<int>(fl_width(ellipsis.c_str()) + 0.5);
  const name::PreviewLine line = name::LayOutLabelledPreview(
      label_, text_, hint_, style_, w() - 2 * kPadding, ellipsisWidth, width);
  const int baseline = (h() + fl_height()) / 2 - fl_descent();
  const std::string_view shown = line.text;
  for (const auto& run : line.runs) {
    fl_color(Colour(run.colour));
    fl_draw(text::Cp1252ToUtf8(shown.substr(run.begin, run.length)).c_str(), kPadding + run.left,
            baseline);
  }
  if (line.ellipsis) {
    fl_color(Colour(line.ellipsisColour));
    fl_draw(ellipsis.c_str(), kPadding + line.ellipsisLeft, baseline);
  }
}

}  // namespace backends
