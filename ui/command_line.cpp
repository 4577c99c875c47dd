/*
 * Turns the arguments into one Startup: a text to print, a refusal, or the default that opens the
 * window. The first --help, --version or error met from the left ends the reading.
 */
#include "ui/command_line.h"

#include <optional>

#include "config/game/game_folder.h"
#include "messages/messages.h"
#include "ui/wording.h"

namespace ui {

namespace {

Startup Refused(std::string text) {
  return {Startup::Kind::Refuse, std::move(text), kRefusedExitCode};
}

}  // namespace

Startup ReadCommandLine(std::span<const std::string_view> arguments) {
  std::optional<std::string_view> folder;
  bool optionsEnded = false;
  for (const std::string_view argument : arguments) {
    // A lone "-" is one character long, so it counts as a folder and not as an option.
    if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
      if (argument == "--help") return {Startup::Kind::Print, std::string(msg::kUsage), 0};
      if (argument == "--version") return {Startup::Kind::Print, std::string(msg::kVersion), 0};
      // "--": what follows is a folder, even one whose name starts with '-'.
      if (argument == "--") {
        optionsEnded = true;
        continue;
      }
      return Refused(UnknownOptionText(argument));
    }
    if (folder) return Refused(std::string(msg::kTooManyArguments));
    folder = argument;
  }
  // Entered only after the whole line is read, so that "games --help" prints the usage and leaves
  // the start folder as it was.
  if (folder) {
    if (const auto error = config::EnterStartFolder(std::string(*folder))) {
      return Refused(StartFolderErrorText(*error, *folder));
    }
  }
  return {};
}

}  // namespace ui
