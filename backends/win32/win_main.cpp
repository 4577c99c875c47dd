// The Windows program's entry point.
#include <windows.h>

#include "backends/win32/win32_backend.h"
#include "ui/program.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  try {
    backends::Win32Backend backend(instance);
    return RunTagsmith(backend);
  } catch (...) {
    return 1;  // nothing to show it with: the window could not be made
  }
}
