// What an opened file is, from its opening to the end of its save, on every system.
#pragma once

#include <optional>
#include <string>

#include "files/files.h"
#include "files/handle.h"
#include "files/state_folder.h"
#include "files/target.h"
#include "os/calls.h"

namespace files {

struct OpenedFile::System {
  Target target;
  // The player's state folder, where the kept copy of a write in place lies; none where there
  // is none to use, and then why. The file's key in it names what belongs to the file.
  std::optional<os::Folder> state;
  os::Failure noStateFolder = {0, {}};
  std::string key;
  // Its lock, held from the opening on where it was taken: it keeps other Tagsmith windows out.
  HeldLock lock;
  // No other Tagsmith can be at work on the file: the lock is held, or the file is open without
  // sharing. Only then are the files a killed save left taken for what they are.
  bool exclusive = false;
  // The file itself, open for reading and, where the user may, for writing. Where openings shut
  // others out, let go once it has been read, so that others may open it again.
  OwnedHandle file;
  os::FileInfo opened;
  // Why the file may not be written: a save refuses it with this.
  std::optional<os::Failure> notWritable;

  // The error of a step of this kind that failed so; where it is the refusal above, it says that
  // the file refuses to be written, which the player is told.
  FileError ErrorAt(FileError::Kind kind, std::string_view path, const os::Failure& failure) const {
    FileError error = files::ErrorAt(kind, path, failure);
    error.writeProtected =
        notWritable && notWritable->code == failure.code && notWritable->call == failure.call;
    return error;
  }
};

}  // namespace files
