// The looks at a file that no save writes: whether it is there, and its first bytes (a pid
// file, an autoexec.cfg, a process's status, the shop client's list of libraries). Written once
// for every system, on the system's calls (os/calls.h), and through links on the file layer's
// walk (target.h).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>

#include "os/calls.h"

namespace files {

// True where the path names an entry that is not a folder (a dangling link names nothing).
bool FileExists(const std::string& path);

// At most `most` bytes from the start of the plain file at `path`, read with no hold on it;
// none where it is not a plain file (a link in its place included) or cannot be read. What the
// file holds beyond is never read, however large it is.
std::optional<std::string> ReadFileStart(const std::string& path, std::size_t most);

// Why a file's start was not read.
enum class NotRead {
  Missing,      // nothing is there, or a folder, or a link that leads nowhere or in a circle
  NotPlain,     // a FIFO, a device or a socket, which is never opened
  PlantedLink,  // a link on the way that another user could have planted (docs/design.md)
  Failed,       // it could not be opened or read
};

// The same, of the file that `path` leads to through links, as a program that opens it by its
// name reads it, but by the file layer's rule for links: on POSIX a link on the way counts
// only where no one else could have planted it. What is there is looked at before it is
// opened, and only a plain file is opened (without waiting, should it become a FIFO
// meanwhile).
std::variant<std::string, NotRead> ReadFileStartThroughLinks(const std::string& path,
                                                             std::size_t most);

// The first `most` bytes of the open plain file, which stays open; none where a read fails.
std::optional<std::string> ReadOpenedStart(os::Handle file, std::size_t most);

}  // namespace files
