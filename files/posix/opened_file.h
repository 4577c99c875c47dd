// What an opened file is on POSIX, from its opening to the end of its save.
#pragma once

#include <sys/stat.h>

#include <optional>

#include "files/call_failure.h"
#include "files/files.h"
#include "files/posix/io.h"
#include "files/posix/player_state.h"

namespace files {

struct OpenedFile::System {
  posix::Target target;
  // The player's state folder, and the file's key in it as the base: where the kept copy of a
  // write in place lies. The folder is none (-1) where there is no state folder to use. Its
  // lock is held from the opening on, where its file system has locks: it keeps other Tagsmith
  // windows out.
  posix::Target state;
  posix::HeldStateLock lock;
  bool locked = false;
  // The file itself, open for reading and, where the user may, for writing.
  posix::Descriptor file;
  struct stat opened {};
  // Why the file could be opened for reading only: a save refuses it with this.
  std::optional<CallFailure> notWritable;
  // Why there is no state folder: a write in place, which needs one, fails with this.
  std::optional<CallFailure> noStateFolder;
};

}  // namespace files
