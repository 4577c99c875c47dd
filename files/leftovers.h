// What killed saves leave beside a file, as each system finds it (posix/side_files.cpp,
// win32/side_files.cpp).
#pragma once

#include <string_view>

namespace files {

// Removes the temporary files that killed saves of the file at `path` left beside it, and
// nothing else: not a file a save at work in another window holds, not a kept copy of the old
// bytes, not the player's files of a like name.
void RemoveLeftovers(std::string_view path);

}  // namespace files
