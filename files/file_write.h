// The writing of a file as save.cpp takes it, step by step: the replace or the write in place
// (replace.h, write_in_place.h), chosen by BeginWrite.
#pragma once

#include <memory>
#include <string_view>

#include "files/opened_file.h"
#include "os/calls.h"

namespace files {

// A write under way. Its steps come in this order, each once, each only after the one before
// succeeded. Whichever step fails, the file holds its old bytes once the write is destroyed
// (or once it is next opened, where the undo could not put them back); once Commit succeeded,
// it holds the new ones.
class FileWrite {
 public:
  FileWrite() = default;
  FileWrite(const FileWrite&) = delete;
  FileWrite& operator=(const FileWrite&) = delete;
  // Unless committed, undoes what the write did: what it created goes, and a file written in
  // place gets its old bytes back.
  virtual ~FileWrite() = default;

  virtual os::Result<> Write(std::string_view bytes) = 0;
  // Brings the written bytes to the disk.
  virtual os::Result<> Flush() = 0;
  // Fails, as the look that told it with code 0, where the file's name no longer refers to the
  // file that was opened: then the file's place is not the write's to take.
  virtual os::Result<> Confirm() = 0;
  // Makes the new bytes the file's, for good and on disk.
  virtual os::Result<> Commit() = 0;
};

// Begins writing `bytes` into the opened file, in the way the file calls for (they are given to
// Write next). Refuses a file the user may not write.
os::Result<std::unique_ptr<FileWrite>> BeginWrite(OpenedFile::System& file, std::string_view bytes);

// Made first and gone last in a save and in the put back of a killed one, so that a signal that
// would end the program waits until the save is done or undone (os/calls.h). A Windows program
// is asked to end through its messages, which wait anyway while the save runs.
class ProgramKeptAlive {
 public:
  ProgramKeptAlive() { os::calls.holdSignals(previous_); }
  ~ProgramKeptAlive() { os::calls.releaseSignals(previous_); }
  ProgramKeptAlive(const ProgramKeptAlive&) = delete;
  ProgramKeptAlive& operator=(const ProgramKeptAlive&) = delete;

 private:
  os::SignalMask previous_;
};

}  // namespace files
