// The smallest FLTK program with a window: a small window, shown, and the event loop. The
// start-up script measures the program against it, to see what the program adds to what any
// FLTK window costs.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>

int main(int argc, char** argv) {
  Fl_Window window(400, 100, "Minimal");
  window.end();
  window.show(argc, argv);
  return Fl::run();
}
