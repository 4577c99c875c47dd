// The program's command line: `tagsmith [GAME_FOLDER]`, `tagsmith --help | --version`. It is
// read before any window is made, so that the usage and the version need no display, and the
// folder it names is the start folder from then on.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace ui {

struct Startup {
  enum class Kind {
    OpenWindow,  // the start folder is entered, if one was given
    Print,       // the usage or the version, for standard output
    Refuse,      // an option not known, more than one folder, a folder that is none
  };
  Kind kind = Kind::OpenWindow;
  std::string text;  // for Print and Refuse: code page 1252, without a closing line break
  int exitCode = 0;  // for Print and Refuse
};

inline constexpr int kRefusedExitCode = 2;

// `arguments` follow the program's name.
Startup ReadCommandLine(std::span<const std::string_view> arguments);

}  // namespace ui
