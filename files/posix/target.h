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
// path, as by its stat with code 0. Where no link is in the way the folder is opened at once,
// and the name is not looked at (baseMayBeLink): the caller opens it without following a link,
// and where it is one, walks the path with FindTargetByWalk.
std::variant<Target, CallFailure> FindTarget(std::string_view path);

// The same, one name at a time, each link on the way followed by the rule above.
std::variant<Target, CallFailure> FindTargetByWalk(std::string_view path);

}  // namespace files::posix
