// Finding the file a path names, one name at a time, as the kernel does, with one rule more:
// a symbolic link is followed only where no one else could have planted it.
#pragma once

#include <string_view>
#include <variant>

#include "files/call_failure.h"
#include "files/posix/io.h"

namespace files::posix {

// The folder of the file that `path` names (relative to the current folder unless absolute),
// with every link on the way followed, and the file's name in it. Whatever the last name is
// (a file, nothing, a folder) is for the caller to open; a link there is followed like the
// others. A link is followed when it belongs to this user or to root, or when no other user
// may write the folder it lies in; otherwise the path is refused, as by its stat with code 0.
// The same rule as the kernel's protected links apply in sticky folders, here for every
// folder: another user who may write the game folder could swap the configuration file for a
// link to any file of the person saving.
std::variant<Target, CallFailure> FindTarget(std::string_view path);

}  // namespace files::posix
