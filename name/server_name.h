// The name as the server keeps it, and so as every other player sees it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "name/name_style.h"

namespace name {

// The server keeps this many bytes of a player's name, colour codes counted.
inline constexpr std::size_t kServerNameBytes = 35;

// The bytes the server keeps of `name`. The game's strings end at a NUL byte, and so does
// the name here.
//
// With '^' codes (1.32 and every engine that plays its data, since its game module cleans
// the name), in one pass: blanks are dropped until a byte is kept, and do not count towards
// a row; a blank after three in a row is dropped, codes between them not breaking the row; a
// code is kept as its two bytes, unless it is black, which the server drops ("^^" counts as a
// code, and is kept); a '^' at the end is dropped; the kept name holds 35 bytes, a code taking
// two, and at the first kept code or byte that does not fit the rest is dropped (a black code
// takes no room, so text after it may still fit); a name that kept no text byte (a blank
// counts) becomes "UnnamedPlayer". '%' and bytes from 0x80 up arrive as '.' over the
// network.
//
// With ESC codes, the older releases': their first 35 bytes. How else they clean a name is
// not known, so nothing else is done to it.
std::string ServerName(std::string_view name, const NameStyle& style);

// ServerName, and after it what the same cleaning would have kept had the name no limit of
// length: the part the cut took. (Under the limit the cleaning keeps a prefix of what it keeps
// without it.) Nothing is cut off a name that becomes "UnnamedPlayer". Of the cut-off part at
// most `cutOffBytes` are given, and the cleaning stops there: a caller that shows a line of it
// need not clean a pasted megabyte.
struct KeptAndCut {
  std::string kept;
  std::string cutOff;
  bool moreCutOff = false;  // the cleaning would have kept more than `cutOffBytes`
  // The cleaning stopped before the name's end (at a NUL, or with all it was asked for kept):
  // any longer name that starts with the same bytes gives the same parts.
  bool stoppedEarly = false;
};
KeptAndCut ServerNameWithCutOff(std::string_view name, const NameStyle& style,
                                std::size_t cutOffBytes = std::string_view::npos);

}  // namespace name
