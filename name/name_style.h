// Which colour code the player's game reads, and which bytes a name may hold in it.
//
// The game's early releases colour a name with the byte ESC followed by a digit. From its
// point release 1.32 on, and in every engine that descends from it, the code is '^' followed
// by the digit; ESC colours nothing there, and the maintained engine's server drops a player
// whose info holds a byte outside 0x20 to 0x7E ("Invalid userinfo"), where older servers
// show such a byte as a dot.
#pragma once

#include <string_view>

namespace name {

struct NameStyle {
  char escape;         // a colour code is this byte followed by a digit '0' to '7'
  bool printableOnly;  // a name may hold only the bytes 0x20 to 0x7E
};

inline constexpr NameStyle kEscStyle{'\x1B', false};  // the early releases
inline constexpr NameStyle kCaretStyle{'^', true};    // 1.32 and every later engine

// The style of the game in the current directory. Release 1.32 added baseq3/pak1.pk3 to
// pak8.pk3, and the later engines refuse to start without them: where baseq3/pak8.pk3 is a
// file (by the same existence test as the configuration file's), the game is 1.32 or later.
NameStyle StyleOfGameFolder();

// The style whose colour codes start with `escape`, ESC's for any byte but '^'.
const NameStyle& StyleOfEscape(char escape);

// False when the style allows only printable ASCII and the text holds any other byte.
bool HoldsOnlyAllowedBytes(std::string_view text, const NameStyle& style);

}  // namespace name
