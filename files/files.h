// The file system as the configuration file needs it. The order of a save's steps is written
// once (save.cpp); each system gives the steps its own calls (files_win32.cpp; on POSIX
// files_posix.cpp, which chooses between two ways of writing a file). Paths are bytes in the
// system's code page.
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
    // The file could not be opened or read: among others a link that leads nowhere or that
    // someone else could have planted, or the kept copy of a killed save that could not be
    // written back.
    Open,
    // The write could not begin: the file is refused (one the user may not write, or its name
    // now refers to another file), or what a save makes beside it (the new file, the copy of
    // the old bytes) could not be made.
    Create,
    Write,  // writing the new bytes failed
    Flush,  // the new bytes could not be brought to the disk
    // The new bytes could not be made the file's: the new file was not put in the old one's
    // place, or the copy of the old bytes of a file written in place could not go.
    Replace,
    // Another program holds the file: on POSIX the lock that keeps Tagsmith windows apart,
    // which only the user's own programs can take; on Windows an open without sharing.
    Held,
  };
  Kind kind;
  std::string path;  // as the program names it (native separators)
  // For developers: the system call that failed and its error code (errno, GetLastError()).
  // The code is 0 where the call succeeded and what it told refused the file (fstat finding a
  // FIFO), or where no call failed at all (memory ran out).
  int code = 0;
  std::string_view call = {};  // a literal: "rename", "fsync", "MoveFileExA"; empty: none
};

// The program's paths are written with the backslash; this gives the system's form.
std::string NativePath(std::string_view path);

// True when the path names an existing entry that is not a directory (a dangling link is
// not an entry).
bool FileExists(std::string_view path);

// The file a load or a save works on, found once and opened once: what is read is read through
// what was opened, and a save writes exactly that file, whatever the name meanwhile refers to.
// On POSIX a symbolic link is followed only where no one else could have planted it: it is
// the user's own or root's, or lies in a folder that no other user may write. While it is open,
// no other Tagsmith on this system reads or writes it (a lock on POSIX; Windows' open without
// sharing covers the read alone), and opening it first undoes a save that was killed while it
// wrote the file in place (its kept copy of the old bytes is written back).
class OpenedFile {
 public:
  struct System;  // what the system holds of the file (files_posix.cpp, files_win32.cpp)

  OpenedFile(std::string path, std::unique_ptr<System> system, bool undidInterruptedSave);
  OpenedFile(OpenedFile&&) noexcept;
  OpenedFile& operator=(OpenedFile&&) noexcept;
  ~OpenedFile();

  const std::string& path() const { return path_; }
  // Opening it put back the old bytes of a save that was killed midway.
  bool UndidInterruptedSave() const { return undidInterruptedSave_; }

  // The whole file, from its start. On Windows it is read without sharing, so that while
  // another program holds it open the read fails; POSIX systems have no such lock, and there
  // another program (not another Tagsmith) may change the file while it is read.
  std::variant<Bytes, FileError> Read();

  // Puts `bytes` in the file. Whichever step fails, the file keeps its old bytes and nothing
  // is left beside it; a file the user may not write is refused, and so is a save whose name
  // no longer refers to the file that was opened. The file is replaced where that keeps it
  // what it was: a temporary file in the same folder is written, flushed to disk and put in the
  // target's place, so that even a kill leaves the old bytes or the new ones at the file's
  // name. That is the only way on Windows, where a read-only file is refused and the new file
  // takes the old one's attributes (hidden, system, archive, not indexed).
  // On POSIX the file also stays what it was besides its bytes (owner, permission bits,
  // extended attributes, its other names), and a signal that would end the program waits until
  // the save is done. Where a new file could not be all that, the file is written in place
  // instead, its old bytes kept in a copy beside it until the new ones are on disk and copied
  // back if a step fails or the program is killed (then at the next opening).
  std::optional<FileError> Write(std::string_view bytes);

 private:
  std::string path_;
  std::unique_ptr<System> system_;
  bool undidInterruptedSave_;
};

// Opens the file at `path` as above; the errors are of the kind Open.
std::variant<OpenedFile, FileError> OpenFile(std::string_view path);

// The whole file at `path`, for a small file that no save writes (a pid file): found as
// above, read (on Windows without sharing), with no lock and nothing undone or removed.
std::variant<std::string, FileError> ReadWholeFile(std::string_view path);

// The whole file written as above, for a caller that does not read it first.
std::optional<FileError> WriteWholeFile(std::string_view path, std::string_view bytes);

}  // namespace files
