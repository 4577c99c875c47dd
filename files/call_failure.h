// A system call that failed, as the file layer's steps report it on the way to a FileError.
#pragma once

#include <optional>
#include <string_view>

namespace files {

struct CallFailure {
  // errno or GetLastError(), read right after the call failed, before another call could
  // change it. 0 where the call succeeded and what it told refused the file (fstat finding a
  // FIFO, GetFileAttributesA a read-only file).
  int code;
  std::string_view call;  // its name, a literal: "rename", "fsync", "MoveFileExA"
};

// What a step of the file layer gives: nothing once it is done, or the call that failed.
using Step = std::optional<CallFailure>;

}  // namespace files
