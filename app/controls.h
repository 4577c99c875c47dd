// What a backend needs to know to make a window and its controls. The form describes itself
// with these; a backend draws them and reports events, and holds no behaviour of its own.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "resources/resource_ids.h"

namespace app {

struct Rect {
  int left;
  int top;
  int width;
  int height;
};

enum class ControlKind { SpeedButton, Edit };

struct Font {
  std::string_view name;
  int height;  // in pixels, negative as Windows gives it: the character height without leading
  bool bold;
  bool underline;

  bool operator==(const Font&) const = default;
};

struct ControlDescription {
  ControlKind kind;
  Rect rect;                 // in client coordinates
  std::string_view caption;  // empty for the picture-only buttons
  int picture;               // a resource id from resources/resource_ids.h, or IDB_NONE
  int glyphs;                // images side by side in the picture: 1, or 2 (normal, disabled)
  Font font;
  bool visible;
  int tabOrder;  // -1: never takes the focus
};

// The preview of the name as the game shows it: a small window below the main window while
// the edit holds a name and the pointer rests over one of the hot controls.
struct NamePreview {
  std::size_t edit;                          // index of the edit control whose name it shows
  std::span<const std::size_t> hotControls;  // indices into FormDescription::controls
};

// The preview draws the name in the form's font, bold and two pixels taller, so that the
// colours show in thicker strokes. The same on every system.
constexpr Font PreviewFont(const Font& formFont) {
  return {formFont.name, formFont.height - 2, true, false};
}

struct FormDescription {
  std::string_view caption;
  int clientWidth;
  int clientHeight;
  Font font;
  std::span<const ControlDescription> controls;
  NamePreview preview;
};

// The part of a control's rectangle that it draws itself. A visible edit field lies over the
// speed buttons it overlaps, as a window of its own lies over the buttons drawn on its form:
// the colour buttons' bottom row is the name field's top frame line, which a button, hovered
// or not, leaves to the field. Where what an edit covers is no band along an edge of the
// button, the button draws all of it (no such overlap is laid out).
Rect DrawnPart(const FormDescription& form, std::size_t control);

// The keys of an edit field that are the form's, not the field's own editing: a backend
// delivers them as they are pressed, once a press (a key held down repeats, and a press that
// closed a dialog is not the field's).
enum class FieldKey { Return, F2 };

// Events a backend delivers to the form, one at a time, on the thread of the message loop.
class FormEvents {
 public:
  virtual void OnShow() = 0;
  virtual void OnClick(std::size_t control) = 0;  // index into FormDescription::controls
  // A key pressed in the edit control with this index.
  virtual void OnFieldKey(std::size_t control, FieldKey key) = 0;
  // No program opened the address of a file handed to Backend::ShellOpen (code page 1252), as
  // far as the backend can tell; it comes later than the click, from the message loop.
  virtual void OnAddressNotOpened(std::string_view address) = 0;

 protected:
  ~FormEvents() = default;
};

}  // namespace app
