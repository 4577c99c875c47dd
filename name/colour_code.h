// Where the game sees a colour code in a name, and which of the eight colours it sets.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "name/name_style.h"

namespace name {

// The colour the byte after a '^' sets: its distance from '0', modulo the eight colours. So
// '8', 'H', 'P', 'X', 'h', 'p', 'x', the blank, '(', '@' and the backtick are black as '0' is,
// and 'a' is red as '1' is. The index is into kColours.
std::size_t ColourOfCodeByte(char byte);

// The colour of the code that starts at `at`, or nothing when the byte there starts none, as
// the game draws a name. With '^', any byte but NUL and '^' after it makes a code; "^^" is
// drawn as one '^', and the second may start a code of its own. With ESC, only '0' to '7'
// after it make a code, the older releases' rule.
std::optional<std::size_t> CodeColourAt(std::string_view text, std::size_t at,
                                        const NameStyle& style);

}  // namespace name
