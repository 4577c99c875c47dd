// The file system as the configuration file needs it. The order of a save's steps is written
// once (save.cpp); each system gives the steps its own calls (files_posix.cpp,
// files_win32.cpp). Paths are bytes in the system's code page.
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
    Open,     // the file could not be opened or read
    Create,   // the new file could not be created beside the old one
    Write,    // writing the new bytes failed
    Flush,    // the new bytes could not be brought to the disk
    Replace,  // the new file could not be put in the old one's place
  };
  Kind kind;
  std::string path;  // as the program names it (native separators)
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

// Puts `bytes` in place of the file at `path`: a temporary file in the same folder is
// written, flushed to disk and then put in the target's place, so that whatever fails, the
// target keeps its old bytes. On failure the temporary file is removed. On POSIX the file
// stays what it was besides its bytes (owner, permission bits, extended attributes, its
// other names), a symbolic link stays a link to the rewritten file, and a file the user may
// not write is refused; where a new file could not be all that, the file is written in place,
// its old bytes kept in a copy beside it until the new ones are on disk.
std::optional<FileError> WriteWholeFile(std::string_view path, std::string_view bytes);

}  // namespace files
