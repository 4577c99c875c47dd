// How a test shows a file error when an expectation about it fails: its kind and path, and the
// call that failed with its error code, which the user is never shown.
#pragma once

#include <cstring>
#include <ostream>

#include "files/files.h"

namespace files {

inline void PrintTo(FileError::Kind kind, std::ostream* out) {
  switch (kind) {
    case FileError::Kind::Open:
      *out << "Open";
      return;
    case FileError::Kind::Create:
      *out << "Create";
      return;
    case FileError::Kind::Write:
      *out << "Write";
      return;
    case FileError::Kind::Flush:
      *out << "Flush";
      return;
    case FileError::Kind::Confirm:
      *out << "Confirm";
      return;
    case FileError::Kind::Replace:
      *out << "Replace";
      return;
    case FileError::Kind::Held:
      *out << "Held";
      return;
  }
  *out << "kind " << static_cast<int>(kind);
}

inline void PrintTo(const FileError& error, std::ostream* out) {
  PrintTo(error.kind, out);
  *out << " '" << error.path << "': ";
  if (error.call.empty()) {
    *out << "no call failed";
  } else {
    *out << error.call << " gave " << error.code;
  }
#if !defined(_WIN32)
  if (error.code != 0) *out << " (" << std::strerror(error.code) << ")";
#endif
  if (error.writeProtected) *out << ", write-protected";
}

}  // namespace files
