// The file system as the configuration file needs it. The order of a save's steps is written
// once (save.cpp); each system gives the steps its own calls (files_win32.cpp; on POSIX
// files_posix.cpp, which chooses between two ways of writing a file). Paths are bytes in the
// system's code page.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace files {

// A failed file operation, reported by the core and worded and shown by the UI.
struct FileError {
  // The step that failed.
  enum class Kind {
    Open,  // the file could not be opened or read
    // The write could not begin: the file is refused (one the user may not write, a link that
    // leads nowhere), or what a save makes beside it (the new file, the copy of the old
    // bytes) could not be made.
    Create,
    Write,  // writing the new bytes failed
    Flush,  // the new bytes could not be brought to the disk
    // The new bytes could not be made the file's: the new file was not put in the old one's
    // place, or the file written in place could not be closed.
    Replace,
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

// The whole file. On Windows it is opened without sharing, so that while another program
// holds it open the read fails; POSIX systems have no such lock, and there another program
// may change the file while it is read.
std::variant<std::string, FileError> ReadWholeFile(std::string_view path);

// Puts `bytes` in the file at `path`, or in a new file of that name. Whichever step fails,
// the file keeps its old bytes and nothing is left beside it; a file the user may not write is
// refused. The file is replaced where that keeps it what it was: a temporary file in the same
// folder is written, flushed to disk and put in the target's place, so that even a kill leaves
// the old bytes or the new ones at the file's name (and the temporary file beside it). That is
// the only way on Windows, where a read-only file is refused.
// On POSIX the file also stays what it was besides its bytes (owner, permission bits, extended
// attributes, its other names), a symbolic link stays a link to the rewritten file, and a
// signal that would end the program waits until the save is done. Where a new file could not
// be all that, the file is written in place instead, its old bytes kept in a copy beside it
// until the new ones are on disk and copied back if a step fails (should that fail too, the
// copy stays); a kill in the middle of that write leaves the file mixed and the whole old
// bytes in the copy.
std::optional<FileError> WriteWholeFile(std::string_view path, std::string_view bytes);

}  // namespace files
