#include "backends/fltk/name_input.h"

#include <FL/Fl.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <climits>
#include <exception>
#include <string>
#include <string_view>

#include "backends/fltk/cp1252_text.h"
#include "name/colour_runs.h"

namespace backends {

namespace {

// What Fl_Input draws for a piece of its text: a control character shows as '^' and the
// character 64 places on ("^[" for ESC).
std::string Shown(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      shown += '^';
      shown += static_cast<char>(byte ^ 0x40);
    } else {
      shown += c;
    }
  }
  return shown;
}

constexpr Fl_Color kOutline = FL_DARK3;

}  // namespace

NameInput::NameInput(int x, int y, int w, int h) : Fl_Input(x, y, w, h) {
  maximum_size(INT_MAX);  // the name has no length limit
}

int NameInput::handle(int event) {
  if (event == FL_KEYBOARD || event == FL_PASTE) {
    const std::string_view incoming(Fl::event_text(), static_cast<std::size_t>(Fl::event_length()));
    if (!FieldInputToCp1252(incoming)) {
      fl_beep();
      return 1;  // taken, and dropped: a paste goes whole or not at all
    }
  }
  const int handled = Fl_Input::handle(event);
  // FLTK tells a widget of its focus by these two events alone (FL_FOCUS also when the field
  // is given the focus it holds): they are passed on as they come.
  if (onFocusChange_ && ((event == FL_FOCUS && handled) || event == FL_UNFOCUS)) {
    onFocusChange_(event == FL_FOCUS);
  }
  return handled;
}

void NameInput::colourEscape(char escape) {
  escape_ = escape;
  redraw();
}

void NameInput::draw() {
  Fl_Input::draw();
  try {
    DrawSwatches();
  } catch (const std::exception&) {
    // The text is drawn; only the swatches are missing.
  }
}

// The codes' bytes are plain ASCII, so they are found in the UTF-8 text as they are; the
// positions are those Fl_Input drew the text at: one pixel in, moved by its scroll offset.
void NameInput::DrawSwatches() {
  const std::string_view text(value(), static_cast<std::size_t>(size()));
  const auto pieces = name::ColourRuns(text, escape_);
  if (std::none_of(pieces.begin(), pieces.end(), [](const auto& p) { return p.code; })) return;

  const Fl_Boxtype frame = box();
  const int X = x() + Fl::box_dx(frame);
  const int Y = y() + Fl::box_dy(frame);
  const int W = w() - Fl::box_dw(frame);
  const int H = h() - Fl::box_dh(frame);
  fl_push_clip(X, Y, W, H);
  fl_font(textfont(), textsize());
  const int lineHeight = fl_height();
  const int lineTop = Y + (H - lineHeight) / 2;
  const double start = X - xscroll() + 1;
  const bool focused = Fl::focus() == this;
  const int selectionStart = std::min(position(), mark());
  const int selectionEnd = std::max(position(), mark());

  for (const name::NamePiece& piece : pieces) {
    if (!piece.code) continue;
    const int left =
        static_cast<int>(start + fl_width(Shown(text.substr(0, piece.begin)).c_str()) + 0.5);
    const int right =
        static_cast<int>(start + fl_width(Shown(text.substr(0, piece.begin + 1)).c_str()) + 0.5);
    if (right <= X || left >= X + W) continue;
    const int at = static_cast<int>(piece.begin);
    const bool selected = focused && at >= selectionStart && at < selectionEnd;
    fl_color(selected ? selection_color() : color());
    fl_rectf(left, Y, right - left, H);

    const int side = std::max(4, std::min(right - left - 1, lineHeight - 6));
    const int squareLeft = left + (right - left - side) / 2;
    const int squareTop = lineTop + (lineHeight - side) / 2;
    fl_color(fl_rgb_color(piece.colour.red, piece.colour.green, piece.colour.blue));
    fl_rectf(squareLeft, squareTop, side, side);
    fl_color(kOutline);
    fl_rect(squareLeft, squareTop, side, side);

    // The caret before the code was painted over with the glyph: it is drawn again.
    if (focused && position() == mark() && position() == at) {
      fl_color(cursor_color());
      fl_rectf(left, lineTop, 2, lineHeight);
    }
  }
  fl_pop_clip();
}

}  // namespace backends
