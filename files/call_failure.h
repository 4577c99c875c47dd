// A system call that failed, as the file layer's steps report it on the way to a FileError.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "files/files.h"

namespace files {

// The code is read right after the call failed, before another call could change it; its
// meaning is that of FileError's (files.h).
struct CallFailure {
  int code;
  std::string_view call;
  bool writeProtected = false;  // as FileError's
};

// What a step of the file layer gives: nothing once it is done, or the call that failed.
using Step = std::optional<CallFailure>;

inline FileError ErrorAt(FileError::Kind kind, std::string_view path, const CallFailure& failure) {
  return FileError{kind, std::string(path), failure.code, failure.call, failure.writeProtected};
}

}  // namespace files
