// A system call that failed, as the file layer's steps report it on the way to a FileError.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "files/files.h"
#include "os/result.h"

namespace files {

// Its meaning is that of FileError's (files.h); it tells besides whether the failure is a refusal
// of a file that refuses to be written, which the player is told.
struct CallFailure : os::Failure {
  CallFailure(int failedCode, std::string_view failedCall, bool refusesWrites = false)
      : os::Failure{failedCode, failedCall}, writeProtected(refusesWrites) {}
  CallFailure(const os::Failure& failure) : os::Failure(failure) {}
  bool writeProtected = false;  // as FileError's
};

// What a step of the file layer gives: nothing once it is done, or the call that failed.
using Step = std::optional<CallFailure>;

inline FileError ErrorAt(FileError::Kind kind, std::string_view path, const CallFailure& failure) {
  return FileError{kind, std::string(path), failure.code, failure.call, failure.writeProtected};
}

}  // namespace files
