// What the game's console runs from a configuration text (a q3config.cfg, an autoexec.cfg), and
// the last of those commands that sets the player's name. Pure: no file is touched here.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/lines/line_rules.h"

namespace config {

// One command as the console runs it: its words as the console's tokenizer splits them.
struct ConsoleCommand {
  std::vector<std::string> words;  // never empty: a command of no words runs nothing
  std::size_t line = 0;            // 1-based, the file's lines as line_rules cuts them

  friend bool operator==(const ConsoleCommand&, const ConsoleCommand&) = default;
};

// The commands in the order the console runs them. Reading stops at the first NUL; a command
// ends at a line break or at a `;` outside double quotes; a command longer than 1,023 bytes
// runs as its first 1,023, and what follows the byte after them as a command of its own.
std::vector<ConsoleCommand> ConsoleCommands(std::string_view text);

// A command that sets the name, and the name it sets.
struct NameSetting {
  std::string value;
  std::size_t line = 0;  // 1-based line number of the command

  friend bool operator==(const NameSetting&, const NameSetting&) = default;
};

// The name this command sets, if it sets it: `name X`, or `set`, `seta`, `sets`, `setu` with
// `name` and a value, any case. None for anything else, a bind's or alias's text among it.
std::optional<std::string> NameSetBy(const ConsoleCommand& command);

// The last command of the text that sets the name: the one whose value the game keeps.
std::optional<NameSetting> LastNameSetting(std::string_view text);
// The same of lines cut already (ParseLines), as a load cuts them.
std::optional<NameSetting> LastNameSetting(const Lines& lines);

}  // namespace config
