// What an opened file is on POSIX, from its opening to the end of its save.
#pragma once

#include <sys/stat.h>

#include <optional>

#include "files/call_failure.h"
#include "files/files.h"
#include "files/posix/io.h"

namespace files {

struct OpenedFile::System {
  posix::Target target;
  // The file itself, open for reading and, where the user may, for writing; it holds the lock
  // that keeps other Tagsmith windows out.
  posix::Descriptor file;
  struct stat opened {};
  // Why the file could be opened for reading only: a save refuses it with this.
  std::optional<CallFailure> notWritable;
};

}  // namespace files
