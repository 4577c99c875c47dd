// One redraw of the name field and of the preview in the FLTK build, with a pasted name of
// each size and the caret at its end; FLTK's own input with the same text beside them, for
// what the toolkit costs by itself. Each redraw is drawn and flushed to the X server and
// waited for. Needs a display (bench/drawing.py starts a private Xvfb).
#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <FL/x.H>

#include <climits>
#include <string>

#include "backends/fltk/name_input.h"
#include "backends/fltk/name_preview.h"
#include "bench/redraw_timing.h"

namespace {

// As the program lays them out: the field in a window of the form's size, the preview as wide.
constexpr int kWidth = 435;
constexpr int kPreviewFontSize = 14;

void RedrawNow(Fl_Widget& widget) {
  widget.redraw();
  Fl::flush();
  XSync(fl_display, False);
}

}  // namespace

int main() {
  Fl_Double_Window window(kWidth, 65, "Drawing");
  NameInput field(0, 24, 433, 21);
  Fl_Input plain(0, 0, 433, 21);
  plain.maximum_size(INT_MAX);
  window.end();
  field.colourStyle(name::kCaretStyle);
  window.show();
  window.wait_for_expose();
  NamePreviewWindow preview(kWidth, kPreviewFontSize);
  preview.colourStyle(name::kCaretStyle);
  preview.position(0, 100);
  preview.show();
  preview.wait_for_expose();

  for (const std::size_t bytes : bench::kNameSizes) {
    const std::string name = bench::PastedName(bytes);  // ASCII: its UTF-8 is the same
    const int runs = bench::RunsFor(bytes);
    preview.text(name);
    // Each with the focus, as the program's field has it: a focused input draws its caret.
    for (Fl_Input* input : {static_cast<Fl_Input*>(&field), &plain}) {
      input->value(name.c_str());
      input->take_focus();
      input->position(static_cast<int>(name.size()));
      bench::PrintRow(input == &field ? "field" : "plain-field", bytes,
                      bench::MedianMs(runs, [&] { RedrawNow(*input); }));
    }
    bench::PrintRow("preview", bytes, bench::MedianMs(runs, [&] { RedrawNow(preview); }));
  }
  return 0;
}
