// The file layer on Windows: the existence test, the opening, the read and the beginning of a
// write.
#include "files/win32/opened_file.h"

#include <windows.h>

#include <memory>
#include <utility>

#include "files/call_failure.h"
#include "files/file_read.h"
#include "files/file_write.h"
#include "files/files.h"
#include "files/leftovers.h"
#include "files/win32/io.h"
#include "files/win32/replace.h"

namespace files {

using win32::Failed;

std::string NativePath(std::string_view path) { return std::string(path); }

bool FileExists(std::string_view path) {
  const DWORD attributes = ::GetFileAttributesA(std::string(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::variant<OpenedFile, CallFailure> OpenToRead(std::string_view path) {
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
  return OpenedFile(std::string(path), std::move(file), false);
}

std::variant<OpenedFile, FileError> OpenFile(std::string_view path, Purpose) {
  auto opened = OpenToRead(path);
  if (const auto* failure = std::get_if<CallFailure>(&opened)) {
    // Still held open by another program once the open gave up waiting.
    const bool held = win32::HeldByAnother(static_cast<DWORD>(failure->code));
    return ErrorAt(held ? FileError::Kind::Held : FileError::Kind::Open, path, *failure);
  }
  RemoveLeftovers(path);
  return std::move(std::get<OpenedFile>(opened));
}

std::variant<std::size_t, CallFailure> SizeToRead(OpenedFile::System& file) {
  if (!file.handle.valid()) return CallFailure{ERROR_INVALID_HANDLE, "ReadFile"};  // read once
  DWORD high = 0;
  const DWORD low = win32::calls.getFileSize(file.handle.get(), &high);
  if (low == INVALID_FILE_SIZE && ::GetLastError() != NO_ERROR) return Failed("GetFileSize");
  // Beyond a 32-bit program.
  if (high != 0 || low >= MAXDWORD / 2) return CallFailure{0, "GetFileSize"};
  return std::size_t{low};
}

// The handle reads on from where it stopped, which is `offset`: the file is read once, from
// its start.
std::variant<std::size_t, CallFailure> ReadSome(OpenedFile::System& file, char* into,
                                                std::size_t room, std::size_t /*offset*/) {
  DWORD got = 0;
  if (!win32::calls.readFile(file.handle.get(), into, static_cast<DWORD>(room), &got, nullptr)) {
    return Failed("ReadFile");
  }
  return std::size_t{got};
}

void DoneReading(OpenedFile::System& file) { file.handle.reset(); }  // others may open it again

std::variant<std::unique_ptr<FileWrite>, CallFailure> BeginWrite(OpenedFile::System& file,
                                                                 std::string_view) {
  file.handle.reset();
  auto replace = std::make_unique<win32::Replace>(file);
  if (Step failed = replace->Create()) return *failed;
  return std::unique_ptr<FileWrite>(std::move(replace));
}

}  // namespace files
