// Finding the file a path names, one name at a time, as the kernel does, with one rule more:
// a symbolic link is followed only where no one else could have planted it.
#pragma once

#include <string_view>
#include <variant>

#include "files/call_failure.h"
#include "files/posix/io.h"

namespace files::posix {

// The folder of the file that `path` names, every link on the way followed, and the file's name
// in it, whatever that is. A link of another user in a folder others may write refuses the
// path, as by its stat with code 0.
std::variant<Target, CallFailure> FindTarget(std::string_view path);

}  // namespace files::posix
