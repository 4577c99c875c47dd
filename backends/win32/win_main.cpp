// The Windows program's entry point.
#include <windows.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/program.h"
#include "backends/win32/win32_backend.h"
#include "messages/messages.h"
#include "ui/command_line.h"
#include "ui/main_window.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  try {
    // The runtime's split of the command line, in the ANSI code page.
    const std::vector<std::string_view> arguments(__argv + (__argc > 0 ? 1 : 0), __argv + __argc);
    const ui::Startup startup = ui::ReadCommandLine(arguments);
    if (startup.kind != ui::Startup::Kind::OpenWindow) {
      // A program without a console says it in a box.
      const UINT icon =
          startup.kind == ui::Startup::Kind::Print ? MB_ICONINFORMATION : MB_ICONERROR;
      ::MessageBoxA(nullptr, startup.text.c_str(), std::string(msg::kAppTitle).c_str(),
                    MB_OK | icon);
      return startup.exitCode;
    }
    backends::Win32Backend backend(instance);
    app::Program program(backend);
    ui::MainWindow window(program);
    return program.Run();
  } catch (...) {
    return 1;  // nothing to show it with: the window could not be made
  }
}
