// The file layer on Windows: the existence test, the opening, the read and the choice between
// the two ways of writing a file.
#include "files/win32/opened_file.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "files/call_failure.h"
#include "files/file_read.h"
#include "files/file_write.h"
#include "files/files.h"
#include "files/leftovers.h"
#include "files/win32/io.h"
#include "files/win32/player_state.h"
#include "files/win32/replace.h"
#include "files/win32/write_in_place.h"

namespace files {

using win32::Failed;

std::string NativePath(std::string_view path) { return std::string(path); }

bool FileExists(std::string_view path) {
  const DWORD attributes = ::GetFileAttributesA(std::string(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

namespace {

std::variant<std::unique_ptr<OpenedFile::System>, CallFailure> OpenSystemFile(
    std::string_view path) {
  auto file = std::make_unique<OpenedFile::System>();
  file->path = std::string(path);
  // No sharing: while another process holds the file open, this open fails.
  const Step failedOpen = win32::TryWhileHeld(
      "CreateFileA",
      [&] {
        file->handle.reset(win32::calls.createFileA(file->path.c_str(), GENERIC_READ, 0, nullptr,
                                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        return file->handle.valid();
      },
      win32::HeldByAnother);
  if (failedOpen) return *failedOpen;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!win32::calls.getFileInformationByHandle(file->handle.get(), &info)) {
    return Failed("GetFileInformationByHandle");
  }
  file->id = win32::FileId{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
  file->attributes = info.dwFileAttributes;
  return file;
}

}  // namespace

std::variant<OpenedFile, CallFailure> OpenToRead(std::string_view path) {
  auto opened = OpenSystemFile(path);
  if (const auto* failure = std::get_if<CallFailure>(&opened)) return *failure;
  return OpenedFile(std::string(path),
                    std::move(std::get<std::unique_ptr<OpenedFile::System>>(opened)), false);
}

std::variant<OpenedFile, FileError> OpenFile(std::string_view path, Purpose) {
  const auto failed = [path](const CallFailure& failure) {
    // Still held open by another program once the open gave up waiting.
    const bool held = win32::HeldByAnother(static_cast<DWORD>(failure.code));
    return ErrorAt(held ? FileError::Kind::Held : FileError::Kind::Open, path, failure);
  };
  auto opened = OpenSystemFile(path);
  if (const auto* failure = std::get_if<CallFailure>(&opened)) return failed(*failure);
  auto& file = std::get<std::unique_ptr<OpenedFile::System>>(opened);
  RemoveLeftovers(path);
  auto undone = win32::UndoKilledWrite(*file);
  if (const auto* failure = std::get_if<CallFailure>(&undone)) return failed(*failure);
  return OpenedFile(std::string(path), std::move(file), std::get<bool>(undone));
}

std::variant<std::size_t, CallFailure> SizeToRead(OpenedFile::System& file) {
  if (!file.handle.valid()) return CallFailure{ERROR_INVALID_HANDLE, "ReadFile"};  // read once
  const auto size = win32::HandleAt(file.handle.get()).Size();
  if (const auto* failure = std::get_if<CallFailure>(&size)) return *failure;
  // Beyond a 32-bit program.
  if (std::get<std::uint64_t>(size) >= MAXDWORD / 2) return CallFailure{0, "GetFileSize"};
  return static_cast<std::size_t>(std::get<std::uint64_t>(size));
}

// At `offset`: the opening may have read and written the file through its handle before.
std::variant<std::size_t, CallFailure> ReadSome(OpenedFile::System& file, char* into,
                                                std::size_t room, std::size_t offset) {
  return win32::ReadAtMost(file.handle.get(), into, room, offset);
}

void DoneReading(OpenedFile::System& file) { file.handle.reset(); }  // others may open it again

std::variant<std::unique_ptr<FileWrite>, CallFailure> BeginWrite(OpenedFile::System& file,
                                                                 std::string_view bytes) {
  file.handle.reset();
  auto replace = std::make_unique<win32::Replace>(file);
  const Step created = replace->Create();
  if (!created) return std::unique_ptr<FileWrite>(std::move(replace));
  // A folder that takes no new file from the user: a file of it that they may write is written
  // in place, as a plain write of theirs would, with its journal in their state folder. Without
  // one, the folder's refusal stands.
  const std::optional<std::string> state =
      created->code == ERROR_ACCESS_DENIED ? win32::StateFolder(true) : std::nullopt;
  if (!state) return *created;
  replace.reset();
  auto inPlace = std::make_unique<win32::WriteInPlace>(file);
  if (Step failed = inPlace->Begin(*state, bytes)) return *failed;
  return std::unique_ptr<FileWrite>(std::move(inPlace));
}

}  // namespace files
