// A save's steps in their order, the same on every system: each failing step is reported as
// its own kind, and the temporary file is removed on every way out but the last.
#include "files/files.h"
#include "files/temp_file.h"

namespace files {

std::optional<FileError> WriteWholeFile(std::string_view path, std::string_view bytes) {
  const auto failed = [path](FileError::Kind kind) { return FileError{kind, std::string(path)}; };
  TempFile file;
  if (!file.Create(path)) return failed(FileError::Kind::Create);
  if (!file.Write(bytes)) return failed(FileError::Kind::Write);
  if (!file.Flush()) return failed(FileError::Kind::Flush);
  if (!file.Commit()) return failed(FileError::Kind::Replace);
  return std::nullopt;
}

}  // namespace files
