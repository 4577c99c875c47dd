// What killed saves leave beside a file (side_file.h), for a caller that does not open it.
#pragma once

#include <string_view>

namespace files {

// Removes the temporary files that killed saves of the file at `path` left beside it, and
// nothing else: not a file a save at work in another window holds, not a kept copy of the old
// bytes, not the player's files of a like name.
void RemoveLeftovers(std::string_view path);

}  // namespace files
