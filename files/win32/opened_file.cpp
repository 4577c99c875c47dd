// The file layer on Windows: the existence test, the opening, the read and the choice between
// the two ways of writing a file.
#include "files/win32/opened_file.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "files/call_failure.h"
#include "files/file_read.h"
#include "files/file_write.h"
#include "files/files.h"
#include "files/leftovers.h"
#include "files/win32/io.h"
#include "files/win32/replace.h"
#include "files/win32/write_in_place.h"

namespace files {

using win32::Failed;

namespace {

// Opens the file at `path` for reading into `file`, and learns what it is.
Step OpenForReading(std::string_view path, std::unique_ptr<OpenedFile::System>& file) {
  file = std::make_unique<OpenedFile::System>();
  file->path = std::string(path);
  if (Step failed = win32::OpenByName(file->path, GENERIC_READ, file->handle)) return failed;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!win32::calls.getFileInformationByHandle(file->handle.get(), &info)) {
    return Failed("GetFileInformationByHandle");
  }
  file->id = win32::FileId{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
  file->attributes = info.dwFileAttributes;
  return std::nullopt;
}

}  // namespace

std::variant<OpenedFile, FileError> OpenFile(std::string_view path, Purpose) {
  const auto failed = [path](const CallFailure& failure) {
    // Still held open by another program once the open gave up waiting.
    const bool held = win32::HeldByAnother(static_cast<DWORD>(failure.code));
    return ErrorAt(held ? FileError::Kind::Held : FileError::Kind::Open, path, failure);
  };
  std::unique_ptr<OpenedFile::System> file;
  if (Step failure = OpenForReading(path, file)) return failed(*failure);
  RemoveLeftovers(path);
  bool undid = false;
  if (Step failure = win32::UndoKilledWrite(*file, undid)) return failed(*failure);
  return OpenedFile(std::string(path), std::move(file), undid);
}

std::variant<std::size_t, CallFailure> SizeToRead(OpenedFile::System& file) {
  if (!file.handle.valid()) return CallFailure{ERROR_INVALID_HANDLE, "ReadFile"};  // read once
  std::uint64_t size = 0;
  if (Step failed = win32::HandleAt(file.handle.get()).Size(size)) return *failed;
  // Beyond a 32-bit program.
  if (size >= MAXDWORD / 2) return CallFailure{0, "GetFileSize"};
  return static_cast<std::size_t>(size);
}

// At `offset`: the opening may have read and written the file through its handle before.
std::variant<std::size_t, CallFailure> ReadSome(OpenedFile::System& file, char* into,
                                                std::size_t room, std::size_t offset) {
  std::size_t got = 0;
  if (Step failed = win32::HandleAt(file.handle.get()).ReadAt(into, room, offset, got)) {
    return *failed;
  }
  return got;
}

void DoneReading(OpenedFile::System& file) { file.handle.reset(); }  // others may open it again

std::variant<std::unique_ptr<FileWrite>, CallFailure> BeginWrite(OpenedFile::System& file,
                                                                 std::string_view bytes) {
  file.handle.reset();
  auto replace = std::make_unique<win32::Replace>(file);
  const Step created = replace->Create();
  if (!created) return std::unique_ptr<FileWrite>(std::move(replace));
  // A folder that takes no new file from the user: a file of it that they may write is written
  // in place, as a plain write of theirs would.
  if (created->code != ERROR_ACCESS_DENIED) return *created;
  replace.reset();
  auto inPlace = std::make_unique<win32::WriteInPlace>(file);
  if (Step failed = inPlace->Begin(bytes, *created)) return *failed;
  return std::unique_ptr<FileWrite>(std::move(inPlace));
}

}  // namespace files
