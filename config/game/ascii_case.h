// Names compared as the game and Windows compare them: the case of the ASCII letters aside.
#pragma once

#include <string_view>

namespace config {

bool EqualsIgnoringCase(std::string_view a, std::string_view b);
// `end` is all of the name's end, and something comes before it.
bool EndsWithIgnoringCase(std::string_view name, std::string_view end);
// By name as the player reads it, the case aside; the bytes decide a tie.
bool ComesBeforeIgnoringCase(std::string_view a, std::string_view b);

}  // namespace config
