// The writing of a file as save.cpp takes it, step by step, and as each system provides it:
// the replace or the write in place (posix/replace.h, posix/rewrite_in_place.h;
// win32/replace.h, win32/write_in_place.h).
#pragma once

#include <memory>
#include <string_view>
#include <variant>

#include "files/call_failure.h"
#include "files/files.h"

#if !defined(_WIN32)
#include "files/posix/signals_held.h"
#endif

namespace files {

// A write under way. Its steps come in this order, each once, each only after the one before
// succeeded. Whichever step fails, the file holds its old bytes once the write is destroyed
// (or, on POSIX, once it is next opened: posix/rewrite_in_place.h); once Commit succeeded, it
// holds the new ones.
class FileWrite {
 public:
  FileWrite() = default;
  FileWrite(const FileWrite&) = delete;
  FileWrite& operator=(const FileWrite&) = delete;
  // Unless committed, undoes what the write did: what it created goes, and a file written in
  // place gets its old bytes back.
  virtual ~FileWrite() = default;

  virtual Step Write(std::string_view bytes) = 0;
  // Brings the written bytes to the disk.
  virtual Step Flush() = 0;
  // Fails, as the call that told it with code 0, where the file's name no longer refers to the
  // file that was opened: then the file's place is not the write's to take.
  virtual Step Confirm() = 0;
  // Makes the new bytes the file's, for good and on disk.
  virtual Step Commit() = 0;
};

// Begins writing `bytes` into the opened file, in the way this system and the file call for
// (they are given to Write next). Refuses a file the user may not write.
std::variant<std::unique_ptr<FileWrite>, CallFailure> BeginWrite(OpenedFile::System& file,
                                                                 std::string_view bytes);

// Made first and gone last in a save, so that a request to end the program waits until the
// save is done or undone. A Windows program is asked to end through its messages, which wait
// anyway while the save runs.
#if defined(_WIN32)
struct ProgramKeptAlive {};
#else
using ProgramKeptAlive = posix::SignalsHeld;
#endif

}  // namespace files
