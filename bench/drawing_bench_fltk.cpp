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

#include "app/controls.h"
#include "backends/fltk/fltk_font.h"
#include "backends/fltk/name_input.h"
#include "backends/fltk/name_preview.h"
#include "bench/redraw_timing.h"
#include "name/name_style.h"
#include "ui/main_window.h"

namespace {

void RedrawNow(Fl_Widget& widget) {
  widget.redraw();
  Fl::flush();
  XSync(fl_display, False);
}

}  // namespace

int main() {
  // As the program lays them out: the field where the form puts it, in a window of the form's
  // size, and the preview as wide, in its font.
  const app::FormDescription& form = ui::MainWindow::Description();
  const app::Rect& edit = form.controls[ui::MainWindow::kNameField].rect;
  Fl_Double_Window window(form.clientWidth, form.clientHeight, "Drawing");
  backends::NameInput field(edit.left, edit.top, edit.width, edit.height);
  Fl_Input plain(edit.left, 0, edit.width, edit.height);
  plain.maximum_size(INT_MAX);
  window.end();
  field.colourStyle(name::kCaretStyle);
  window.show();
  window.wait_for_expose();
  backends::NamePreviewWindow preview(form.clientWidth,
                                      backends::ToFltkFont(app::PreviewFont(form.font)));
  preview.position(0, 100);
  preview.show();
  preview.wait_for_expose();

  for (const std::size_t bytes : bench::kNameSizes) {
    const std::string pasted = bench::PastedName(bytes);  // ASCII: its UTF-8 is the same
    const int runs = bench::RunsFor(bytes);
    preview.name({}, pasted, name::kCaretStyle);
    // Each with the focus, as the program's field has it: a focused input draws its caret.
    for (Fl_Input* input : {static_cast<Fl_Input*>(&field), &plain}) {
      input->value(pasted.c_str());
      input->take_focus();
      input->position(static_cast<int>(pasted.size()));
      bench::PrintRow(input == &field ? "field" : "plain-field", bytes,
                      bench::MedianMs(runs, [&] { RedrawNow(*input); }));
    }
    bench::PrintRow("preview", bytes, bench::MedianMs(runs, [&] { RedrawNow(preview); }));
  }
  return 0;
}
