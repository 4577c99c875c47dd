// What Tagsmith looks for in the game's folder: the configuration file, and the pack that
// tells the game's release. Paths are written with the backslash and relative to the folder
// Tagsmith was started in; what is found comes back in the system's form.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace config {

// Where the configuration file is looked for, in this order, for reading and for writing:
// each place in turn, and in each the candidates in turn. A place is a folder prefix; the
// empty one is the folder Tagsmith was started in.
inline constexpr std::array<std::string_view, 1> kPlaces = {""};
inline constexpr std::array<std::string_view, 2> kCandidates = {
    "demoq3\\q3config.cfg",
    "baseq3\\q3config.cfg",
};

// The first candidate that is a file; none if no candidate is.
std::optional<std::string> FindConfigFile();

// Release 1.32 added baseq3/pak1.pk3 to pak8.pk3, and the later engines refuse to start
// without them: where baseq3/pak8.pk3 is a file (by the same existence test as the
// configuration file's), the game is 1.32 or later.
bool HoldsLaterRelease();

}  // namespace config
