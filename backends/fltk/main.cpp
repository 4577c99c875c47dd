// The Linux program: Tagsmith on FLTK.
#include "backends/fltk/fltk_backend.h"
#include "ui/program.h"

int main() {
  backends::FltkBackend backend;
  return RunTagsmith(backend);
}
