// The rules of the name field and of the name line the save command writes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "name/name_style.h"

namespace name {

// The field's text followed by the colour code with this digit, in the game's style.
std::string AppendColourCode(std::string_view text, char digit, const NameStyle& style);

// Only the last character counts: a plain '7' ends a name as well as the white code does.
bool EndsInWhite(std::string_view text);

// The text followed by the white colour code.
std::string WithWhiteTerminator(std::string_view text, const NameStyle& style);

// The longest name that stays in the game's configuration. The maintained engine does not
// write back a name longer than 1,010 bytes ("too long to write to file"), so a longer one is
// gone at the game's next write of its settings. That is below the line limit: the game's
// command line holds 1,023 bytes and parses whatever follows as a fresh command line, which
// with "set name \"" in front leaves 1,013 for a name that arrives whole. Colour codes count,
// two bytes each.
inline constexpr std::size_t kMaxNameBytes = 1010;

// The rules a name is saved by, in the order they are checked.
enum class BrokenRule {
  // There is nothing to save.
  Empty,
  // A double quote would end the quoted name early and a line break (or NUL) would end the
  // line, letting the rest of the name run as console commands when the game reads the file.
  // The game's player info refuses a backslash, a semicolon or a double quote in a value: such
  // a name never reaches the server.
  UnsafeByte,
  // Longer than kMaxNameBytes.
  TooLong,
  // The style allows only printable ASCII (today's servers drop a player whose name holds any
  // other byte; older ones show a dot), and the name holds another byte.
  OutsideStyle,
};

// A rule the name breaks, and where.
struct Breach {
  BrokenRule rule;
  // The first byte that breaks it: for UnsafeByte and OutsideStyle the first byte the rule
  // refuses, for TooLong the first byte beyond kMaxNameBytes, for Empty 0.
  std::size_t at = 0;

  friend bool operator==(const Breach&, const Breach&) = default;
};

// The first rule the name breaks; none when it may be saved as it is.
std::optional<Breach> FirstBrokenRule(std::string_view text, const NameStyle& style);

// set name "<text>"
std::string NameLine(std::string_view text);

}  // namespace name
