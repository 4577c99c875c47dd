// A save's steps in their order, the same on every system and for each way of writing a file:
// each failing step is reported as its own kind, and the write is undone on every way out but
// the last.
#include <utility>

#include "files/call_failure.h"
#include "files/file_write.h"
#include "files/files.h"

namespace files {

std::optional<FileError> OpenedFile::Write(std::string_view bytes) {
  [[maybe_unused]] const ProgramKeptAlive keptAlive;  // until the write below is undone
  const auto failed = [this](FileError::Kind kind, const CallFailure& failure) {
    return ErrorAt(kind, path_, failure);
  };
  auto begun = BeginWrite(*system_, bytes);
  if (const auto* failure = std::get_if<CallFailure>(&begun)) {
    return failed(FileError::Kind::Create, *failure);
  }
  FileWrite& file = *std::get<std::unique_ptr<FileWrite>>(begun);
  if (Step failure = file.Write(bytes)) return failed(FileError::Kind::Write, *failure);
  if (Step failure = file.Flush()) return failed(FileError::Kind::Flush, *failure);
  if (Step failure = file.Confirm()) return failed(FileError::Kind::Confirm, *failure);
  if (Step failure = file.Commit()) return failed(FileError::Kind::Replace, *failure);
  return std::nullopt;
}

std::optional<FileError> WriteWholeFile(std::string_view path, std::string_view bytes) {
  auto opened = OpenFile(path, Purpose::Save);
  if (auto* error = std::get_if<FileError>(&opened)) return std::move(*error);
  return std::get<OpenedFile>(opened).Write(bytes);
}

}  // namespace files
