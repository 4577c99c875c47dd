// Which colour code the player's game reads, and which bytes a name may hold in it.
//
// The game's early releases colour a name with the byte ESC followed by a digit. From its
// point release 1.32 on, and in every engine that descends from it, the code is '^' followed
// by the digit; ESC colours nothing there, and the maintained engine's server drops a player
// whose info holds a byte outside 0x20 to 0x7E ("Invalid userinfo"), where older servers
// show such a byte as a dot.
#pragma once

namespace name {

struct NameStyle {
  char escape;         // the byte a colour code starts with (what may follow: colour_code.h)
  bool printableOnly;  // a name may hold only the bytes 0x20 to 0x7E

  bool operator==(const NameStyle&) const = default;
};

inline constexpr NameStyle kEscStyle{'\x1B', false};  // the early releases
inline constexpr NameStyle kCaretStyle{'^', true};    // 1.32 and every later engine

// The style whose colour codes start with `escape`, ESC's for any byte but '^'.
constexpr const NameStyle& StyleOfEscape(char escape) {
  return escape == kCaretStyle.escape ? kCaretStyle : kEscStyle;
}

}  // namespace name
