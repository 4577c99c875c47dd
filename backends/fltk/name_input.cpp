#include "backends/fltk/name_input.h"

#include <FL/Fl.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "backends/fltk/cp1252_text.h"
#include "name/colour_runs.h"
#include "text/cp1252_codec.h"

namespace backends {

namespace {

bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// What Fl_Input draws for a piece of its text: a control character shows as '^' and the
// character 64 places on ("^[" for ESC).
std::string Shown(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    if (IsControl(static_cast<unsigned char>(c))) {
      shown += '^';
      shown += static_cast<char>(c ^ 0x40);
    } else {
      shown += c;
    }
  }
  return shown;
}

// Fl_Input_ (FLTK 1.3) expands at most this many bytes of a line for drawing, its buffer of
// 1,024 less four: the rest of a longer line is drawn as the next line, which a one-line
// field does not show.
constexpr std::size_t kDrawnLineBytes = 1020;

// The end of the bytes Fl_Input draws on the field's line: a control character takes two.
std::size_t DrawnLineEnd(std::string_view utf8) {
  std::size_t shown = 0;
  std::size_t at = 0;
  for (; at < utf8.size() && shown < kDrawnLineBytes; ++at) {
    shown += IsControl(static_cast<unsigned char>(utf8[at])) ? 2 : 1;
  }
  return at;
}

// The end of the character after the one that `at` is in (or starts): the byte after a line's
// last escape decides whether it starts a code.
std::size_t PastNextChar(std::string_view utf8, std::size_t at) {
  while (at < utf8.size() && IsContinuation(static_cast<unsigned char>(utf8[at]))) ++at;
  if (at < utf8.size()) ++at;
  while (at < utf8.size() && IsContinuation(static_cast<unsigned char>(utf8[at]))) ++at;
  return at;
}

std::size_t CharLength(std::string_view utf8, std::size_t at) {
  std::size_t end = at + 1;
  while (end < utf8.size() && IsContinuation(static_cast<unsigned char>(utf8[end]))) ++end;
  return end - at;
}

double Width(const std::string& shown) {
  return fl_width(shown.c_str(), static_cast<int>(shown.size()));
}

constexpr Fl_Color kOutline = FL_DARK3;

bool IsReturn(int key) { return key == FL_Enter || key == FL_KP_Enter; }

}  // namespace

NameInput::NameInput(int x, int y, int w, int h) : Fl_Input(x, y, w, h) {
  maximum_size(INT_MAX);  // the name has no length limit
}

int NameInput::handle(int event) {
  if (event == FL_KEYBOARD) {
    if (const std::optional<int> taken = HandleKey()) return *taken;
  }
  if (event == FL_KEYUP && IsReturn(Fl::event_key())) returnHeld_ = false;
  if (event == FL_KEYBOARD || event == FL_PASTE) {
    const std::string_view incoming(Fl::event_text(), static_cast<std::size_t>(Fl::event_length()));
    if (!FieldInputToCp1252(incoming)) {
      fl_beep();
      return 1;  // taken, and dropped: a paste goes whole or not at all
    }
  }
  const int handled = Fl_Input::handle(event);
  // The pointer's selection, a click's caret among it.
  if (event == FL_PUSH || event == FL_DRAG || event == FL_RELEASE) {
    Select(name::WholeCodes(Utf8FieldText(Text()), Selection(), style_));
  }
  // FLTK tells a widget of its focus by these two events alone (FL_FOCUS also when the field
  // is given the focus it holds): they are passed on as they come.
  if (onFocusChange_ && ((event == FL_FOCUS && handled) || event == FL_UNFOCUS)) {
    onFocusChange_(event == FL_FOCUS);
  }
  return handled;
}

// The keys as FLTK's input takes them (Fl_Input::handle_key): Backspace and Delete without
// Ctrl, Ctrl+H, the word deletions with Ctrl where nothing is selected, and the caret's moves
// by Left and Right, with Shift or Ctrl or not.
std::optional<int> NameInput::HandleKey() {
  const int key = Fl::event_key();
  const int mods = Fl::event_state() & (FL_META | FL_CTRL | FL_ALT);
  const bool shift = Fl::event_state(FL_SHIFT) != 0;
  const bool selected = position() != mark();
  const Utf8FieldText text(Text());
  const auto caret = static_cast<std::size_t>(position());
  const name::FieldRange selection{static_cast<std::size_t>(mark()), caret};
  if (IsReturn(key) || key == FL_F + 2) {
    if (mods != 0) return std::nullopt;
    if (key == FL_F + 2) {
      if (onFormKey_) onFormKey_(app::FieldKey::F2);
    } else if (!returnHeld_) {
      returnHeld_ = true;
      if (onFormKey_) onFormKey_(app::FieldKey::Return);
      lookAtReturn();
    }
    return 1;
  }
  if (key == FL_BackSpace && mods == FL_CTRL && !selected) {
    Erase(name::WholeCodes(
        text, name::FieldRange{static_cast<std::size_t>(word_start(position())), caret}, style_));
    return 1;
  }
  if (key == FL_Delete && mods == FL_CTRL && !selected) {
    Erase(name::WholeCodes(
        text, name::FieldRange{caret, static_cast<std::size_t>(word_end(position()))}, style_));
    return 1;
  }
  if ((key == FL_BackSpace && mods == 0) || (key == 'h' && mods == FL_CTRL)) {
    Erase(name::Erased(text, selection, name::Erasing::Backward, style_));
    return 1;
  }
  // Shift+Delete cuts a selection to the clipboard: FLTK's, the selection being whole.
  if (key == FL_Delete && mods == 0 && !(shift && selected)) {
    Erase(name::Erased(text, selection, name::Erasing::Forward, style_));
    return 1;
  }
  if (key == FL_Left || key == FL_Right) {
    const int handled = Fl_Input::handle(FL_KEYBOARD);
    Select(name::AfterMove(Utf8FieldText(Text()), Selection(),
                           key == FL_Left ? name::Toward::Start : name::Toward::End, style_));
    return handled;
  }
  return std::nullopt;
}

void NameInput::lookAtReturn() { returnHeld_ = Fl::get_key(FL_Enter) || Fl::get_key(FL_KP_Enter); }

// As FLTK's own deletions: undoable, the caret at the gap, the field's callback told.
void NameInput::Erase(name::FieldRange range) {
  if (range.begin != range.end) {
    replace(static_cast<int>(range.begin), static_cast<int>(range.end), nullptr, 0);
  }
}

void NameInput::Select(name::FieldSelection selection) {
  if (selection != Selection()) {
    position(static_cast<int>(selection.caret), static_cast<int>(selection.anchor));
  }
}

name::FieldSelection NameInput::Selection() const {
  return {static_cast<std::size_t>(mark()), static_cast<std::size_t>(position())};
}

std::string_view NameInput::Text() const {
  return std::string_view(value(), static_cast<std::size_t>(size()));
}

void NameInput::colourStyle(const name::NameStyle& style) {
  style_ = style;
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

// The field holds UTF-8, the game's rule reads code page 1252: the drawn line is converted,
// one byte a character. Its characters are walked from the start of the line, where FLTK
// places it (one pixel in, moved by its scroll offset), and measured a stretch at a time, up to
// each code and no further than the field's right edge. Glyph widths add up (FLTK measures
// with Xft, which sums advances), so a stretch's width moves the pen as the whole would.
void NameInput::DrawSwatches() {
  const std::string_view text = Text();
  const std::size_t lineEnd = DrawnLineEnd(text);
  if (text.substr(0, lineEnd).find(style_.escape) == std::string_view::npos) return;
  const std::optional<std::string> cp1252 =
      text::Utf8ToCp1252(text.substr(0, PastNextChar(text, lineEnd)));
  if (!cp1252) return;

  const Fl_Boxtype frame = box();
  const int X = x() + Fl::box_dx(frame);
  const int Y = y() + Fl::box_dy(frame);
  const int W = w() - Fl::box_dw(frame);
  const int H = h() - Fl::box_dh(frame);
  fl_push_clip(X, Y, W, H);
  fl_font(textfont(), textsize());
  const int lineHeight = fl_height();
  const int lineTop = Y + (H - lineHeight) / 2;
  const bool focused = Fl::focus() == this;
  const auto selectionStart = static_cast<std::size_t>(std::min(position(), mark()));
  const auto selectionEnd = static_cast<std::size_t>(std::max(position(), mark()));
  const bool caretShown = focused && position() == mark();

  double pen = X - xscroll() + 1;
  std::string unmeasured;  // what the line shows between the pen and the current character
  std::size_t character = 0;
  for (std::size_t at = 0; at < lineEnd && pen < X + W; ++character) {
    const std::size_t length = CharLength(text, at);
    const std::string glyph = Shown(text.substr(at, length));
    const std::optional<name::Rgb> colour = name::SwatchColourAt(*cp1252, character, style_);
    if (!colour) {
      unmeasured += glyph;
      at += length;
      continue;
    }
    pen += Width(unmeasured);
    unmeasured.clear();
    const int left = static_cast<int>(pen + 0.5);
    pen += Width(glyph);
    const int right = static_cast<int>(pen + 0.5);
    if (right > X && left < X + W) {
      const bool selected = focused && at >= selectionStart && at < selectionEnd;
      fl_color(selected ? selection_color() : color());
      fl_rectf(left, Y, right - left, H);
      const name::Square square = name::SwatchSquare(left, right, lineTop, lineHeight);
      fl_color(fl_rgb_color(colour->red, colour->green, colour->blue));
      fl_rectf(square.left, square.top, square.side, square.side);
      fl_color(kOutline);
      fl_rect(square.left, square.top, square.side, square.side);
      // The caret before the code was painted over with the glyph: it is drawn again.
      if (caretShown && static_cast<std::size_t>(position()) == at) {
        fl_color(cursor_color());
        fl_rectf(left, lineTop, 2, lineHeight);
      }
    }
    at += length;
  }
  fl_pop_clip();
}

}  // namespace backends
