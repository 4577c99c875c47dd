// The file system as the configuration file needs it. One implementation per system
// (files_posix.cpp, files_win32.cpp); paths are bytes in the system's code page.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace files {

// A failed file operation, reported by the core and shown by the UI (FileError::Message).
struct FileError {
  enum class Kind {
    Open,    // the file could not be opened or read
    Create,  // the new file could not be created, or not put in the old one's place
    Write,   // writing or flushing the new file failed
  };
  Kind kind;
  std::string path;  // as the program names it (native separators)
  int code;          // errno or GetLastError() of the failing call

  // The platform's German wording, without the closing full stop the error box adds.
  std::string Message() const;
};

// The program's paths are written with the backslash; this gives the system's form.
std::string NativePath(std::string_view path);

// True when the path names an existing entry that is not a directory (a dangling link is
// not an entry).
bool FileExists(std::string_view path);

// The whole file, opened for reading without sharing.
std::variant<std::string, FileError> ReadWholeFile(std::string_view path);

// Puts `bytes` in place of the file at `path`: a temporary file in the same folder is
// written, flushed to disk and then renamed over the target, so that whatever fails, the
// target keeps its old bytes. On failure the temporary file is removed. On POSIX the target's
// permission bits are kept, and a symbolic link stays a link to the rewritten file.
std::optional<FileError> ReplaceFileAtomically(std::string_view path, std::string_view bytes);

}  // namespace files
