// One redraw of the name field and of the preview in the FLTK build, with a pasted name of
// each size and the caret at its end; FLTK's own input with the same text beside them, for
// what the toolkit costs by itself. Each redraw is drawn and flushed to the X server and
// waited for. Then one key typed at the end of each name, a letter and Backspace, with the
// preview shown and following the name as the program's does, against the same key in FLTK's
// own input: the processor time of this process from the key's event until all is drawn. Needs a
// display (bench/drawing.py starts a private Xvfb).
#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <FL/x.H>

#include <time.h>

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

// The processor time of this process, in milliseconds: what a key costs here, not the X
// server's drawing.
double CpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// One key as X delivers it to the window with the focus: a letter, or Backspace, handled,
// drawn and flushed.
void PressKey(Fl_Window& window, int key) {
  static char letter[] = "x";
  static char backspace[] = "\b";
  Fl::e_keysym = key;
  Fl::e_state = 0;
  Fl::e_text = key == FL_BackSpace ? backspace : letter;
  Fl::e_length = 1;
  Fl::handle(FL_KEYBOARD, &window);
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
    preview.name({}, pasted, {}, name::kCaretStyle);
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

  // The program's field tells the preview of every change, as its window does while the
  // preview shows.
  field.when(FL_WHEN_CHANGED);
  field.callback(
      [](Fl_Widget* widget, void* shown) {
        const auto& input = *static_cast<backends::NameInput*>(widget);
        static_cast<backends::NamePreviewWindow*>(shown)->fieldName(
            std::string_view(input.value(), static_cast<std::size_t>(input.size())),
            input.colourStyle());
      },
      &preview);
  // A letter typed, and Backspace, which the program's field looks at the code before the
  // caret for (a name's last bytes are a code or two, text else).
  struct Typed {
    int key;
    const char* field;
    const char* plain;
  };
  for (const Typed typed : {Typed{'x', "typing-field", "typing-plain"},
                            Typed{FL_BackSpace, "backspace-field", "backspace-plain"}}) {
    for (const std::size_t bytes : bench::kNameSizes) {
      const std::string pasted = bench::PastedName(bytes);
      const int keys = 2 * bench::RunsFor(bytes) + 1;
      for (Fl_Input* input : {static_cast<Fl_Input*>(&field), &plain}) {
        input->value(pasted.c_str());
        input->take_focus();
        input->position(static_cast<int>(pasted.size()));
        if (input == &field) preview.fieldName(pasted, field.colourStyle());
        RedrawNow(*input);
        bench::PrintRow(input == &field ? typed.field : typed.plain, bytes,
                        bench::MedianMs(
                            keys, [&] { PressKey(window, typed.key); }, CpuMs));
      }
    }
  }
  return 0;
}
