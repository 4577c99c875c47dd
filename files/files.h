// The file system as the configuration file needs it: a file opened once, read whole and
// saved safely (docs/design.md). Paths are bytes in the system's code page.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "files/bytes.h"

namespace files {

// A failed file operation, reported by the core and worded and shown by the UI.
struct FileError {
  // The step that failed.
  enum class Kind {
    // The file could not be opened or read, or the kept copy of a killed save not written back.
    Open,
    // The write could not begin: the file is refused, or what a save makes beside it could not
    // be made.
    Create,
    Write,  // writing the new bytes failed
    Flush,  // the new bytes could not be brought to the disk
    // The file's name no longer refers to the file that was opened, or could not be looked at.
    Confirm,
    // The new bytes could not be made the file's.
    Replace,
    // Another program holds the file: on POSIX the lock that keeps Tagsmith windows apart,
    // which only the user's own programs can take; on Windows an open without sharing.
    Held,
  };
  Kind kind;
  std::string path;  // as the program names it (native separators)
  // For developers: the system call that failed and its error code (errno, GetLastError());
  // 0 where what the call told refused the file (fstat finding a FIFO), or no call failed.
  int code = 0;
  std::string_view call = {};  // a literal: "rename", "fsync", "MoveFileExW"; empty: none
  // The file is there and refuses to be written: read-only on Windows; on POSIX the user may not
  // write it, or its file system is mounted read-only. The user is told so: the step's words
  // alone ("cannot be created") would not say why.
  bool writeProtected = false;
};

// The file a load or a save works on, found once and opened once: a read and a save work on
// exactly that file, whatever its name meanwhile refers to. While it is open, no other Tagsmith
// on this system reads or writes it.
class OpenedFile {
 public:
  struct System;  // what the system holds of the file (posix/opened_file.h, win32/opened_file.h)

  OpenedFile(std::string path, std::unique_ptr<System> system, bool undidInterruptedSave);
  OpenedFile(OpenedFile&&) noexcept;
  OpenedFile& operator=(OpenedFile&&) noexcept;
  ~OpenedFile();

  const std::string& path() const { return path_; }
  // Opening it put back the old bytes of a save that was killed midway.
  bool UndidInterruptedSave() const { return undidInterruptedSave_; }

  // The whole file, from its start, with room after it for its line breaks to grow and for
  // `roomAfter` bytes more. Windows reads it once, without sharing.
  std::variant<Bytes, FileError> Read(std::size_t roomAfter = 0);

  // Puts `bytes` in the file: the file holds its old bytes or the new ones, whole, whatever
  // fails and even after a kill; nothing is left beside it; the file stays what it was besides
  // its bytes. Refuses a file the user may not write. The steps: docs/design.md.
  std::optional<FileError> Write(std::string_view bytes);

 private:
  std::string path_;
  std::unique_ptr<System> system_;
  bool undidInterruptedSave_;
};

// What the file is opened for. On POSIX an opening to save makes the player's state folder
// where it is missing (it keeps the lock, and the copy of a write in place); one to read uses it
// only where it is there, so that a mere load leaves nothing behind.
enum class Purpose { Read, Save };

// Opens the file at `path` as above, first undoing a save that was killed midway; the errors
// are of the kind Open, or Held.
std::variant<OpenedFile, FileError> OpenFile(std::string_view path,
                                             Purpose purpose = Purpose::Read);

// The whole file written as above, for a caller that does not read it first.
std::optional<FileError> WriteWholeFile(std::string_view path, std::string_view bytes);

}  // namespace files
