// The two looks at a file that no save writes: whether it is there, and its first bytes (a pid
// file, an autoexec.cfg, a process's status, the shop client's list of libraries). Written once
// for every system, on the system's calls (os/calls.h).
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace files {

// True where the path names an entry that is not a folder (a dangling link names nothing).
bool FileExists(const std::string& path);

// At most `most` bytes from the start of the plain file at `path`, read with no hold on it;
// none where it is not a plain file (a link in its place included) or cannot be read. What the
// file holds beyond is never read, however large it is.
std::optional<std::string> ReadFileStart(const std::string& path, std::size_t most);

}  // namespace files
