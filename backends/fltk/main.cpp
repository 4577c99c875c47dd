// The Linux program: Tagsmith on FLTK.
#include <cstdio>
#include <string_view>
#include <vector>

#include "app/program.h"
#include "backends/fltk/fltk_backend.h"
#include "text/cp1252_codec.h"
#include "ui/command_line.h"
#include "ui/main_window.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const ui::Startup startup = ui::ReadCommandLine(arguments);
  if (startup.kind != ui::Startup::Kind::OpenWindow) {
    std::FILE* stream = startup.kind == ui::Startup::Kind::Print ? stdout : stderr;
    std::fprintf(stream, "%s\n", text::Cp1252ToUtf8(startup.text).c_str());
    return std::fflush(stream) == 0 ? startup.exitCode : 1;
  }
  backends::FltkBackend backend;
  app::Program program(backend);
  ui::MainWindow window(program);
  return program.Run();
}
