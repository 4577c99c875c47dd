// The Linux program: Tagsmith on FLTK.
#include <FL/x.H>

#include <cstdio>
#include <string_view>
#include <vector>

#include "app/dialog_flags.h"
#include "app/program.h"
#include "backends/fltk/fltk_backend.h"
#include "messages/messages.h"
#include "text/cp1252_codec.h"
#include "ui/command_line.h"
#include "ui/main_window.h"

namespace {

// A refusal reaches a player who started Tagsmith from the menu only in a box, as on Windows;
// where no display can be opened (a terminal without one), standard error has said it.
void ShowRefusalWhereThereIsADisplay(std::string_view text) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return;
  fl_open_display(display);
  backends::FltkBackend backend;
  backend.MessageBox(text, msg::kAppTitle, box::kOk | box::kIconError);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const ui::Startup startup = ui::ReadCommandLine(arguments);
  if (startup.kind != ui::Startup::Kind::OpenWindow) {
    std::FILE* stream = startup.kind == ui::Startup::Kind::Print ? stdout : stderr;
    std::fprintf(stream, "%s\n", text::Cp1252ToUtf8(startup.text).c_str());
    const bool written = std::fflush(stream) == 0;
    if (startup.kind == ui::Startup::Kind::Refuse) ShowRefusalWhereThereIsADisplay(startup.text);
    return written ? startup.exitCode : 1;
  }
  backends::FltkBackend backend;
  app::Program program(backend);
  ui::MainWindow window(program);
  return program.Run();
}
