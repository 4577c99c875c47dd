// What the Windows units of the file layer share: handles, the failed call, the retry of a
// call that another process holds up, and a file's identity. ANSI calls: paths are code-page
// bytes.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "files/call_failure.h"
#include "files/kept_copy.h"

namespace files::win32 {

// The calls of a load and a save whose failure the file layer reports, made through this
// table, so that a test can fail each in turn (windows_side_files_test.cpp); by default the
// system's own.
struct Calls {
  decltype(&::CreateFileA) createFileA = &::CreateFileA;
  decltype(&::CreateFileW) createFileW = &::CreateFileW;
  decltype(&::GetFileInformationByHandle) getFileInformationByHandle =
      &::GetFileInformationByHandle;
  decltype(&::GetFileSize) getFileSize = &::GetFileSize;
  decltype(&::ReadFile) readFile = &::ReadFile;
  decltype(&::WriteFile) writeFile = &::WriteFile;
  decltype(&::FlushFileBuffers) flushFileBuffers = &::FlushFileBuffers;
  decltype(&::CloseHandle) closeHandle = &::CloseHandle;
  decltype(&::MoveFileExW) moveFileExW = &::MoveFileExW;
  decltype(&::SetFilePointerEx) setFilePointerEx = &::SetFilePointerEx;
  decltype(&::SetEndOfFile) setEndOfFile = &::SetEndOfFile;
  decltype(&::DeleteFileW) deleteFileW = &::DeleteFileW;
  decltype(&::CreateDirectoryW) createDirectoryW = &::CreateDirectoryW;
};
inline Calls calls;

// Closes a handle on every path out of a function.
class Handle {
 public:
  explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { reset(); }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  HANDLE release() { return std::exchange(handle_, INVALID_HANDLE_VALUE); }
  void reset(HANDLE handle = INVALID_HANDLE_VALUE) {
    if (valid()) ::CloseHandle(handle_);
    handle_ = handle;
  }

 private:
  HANDLE handle_;
};

// The call that has just failed, with its last error.
inline CallFailure Failed(std::string_view call) {
  return CallFailure{static_cast<int>(::GetLastError()), call};
}

// Makes the call `attempt` (true when it succeeded) and, while it fails with an error for
// which `mayPassSoon` is true, again, for about a second in all.
template <class Attempt, class MayPassSoon>
Step TryWhileHeld(std::string_view call, Attempt attempt, MayPassSoon mayPassSoon) {
  // A virus scanner or an indexer often holds a fresh file open for a moment, and the next
  // save reads that file first.
  constexpr int kAttempts = 10;
  constexpr DWORD kPauseMs = 100;
  for (int tries = 1;; ++tries) {
    if (attempt()) return std::nullopt;
    const CallFailure failed = Failed(call);
    if (tries == kAttempts || !mayPassSoon(static_cast<DWORD>(failed.code))) return failed;
    ::Sleep(kPauseMs);
  }
}

inline bool HeldByAnother(DWORD error) { return error == ERROR_SHARING_VIOLATION; }
inline bool HeldOrLocked(DWORD error) {
  return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
}

// The folder of a path, with its separator: "" for the current one.
std::string FolderOf(std::string_view path);
std::string BaseOf(std::string_view path);

// A path of the system's code page in the long-path form ("\\?\", the full path, UTF-16), which
// the wide calls take beyond MAX_PATH: the names a save makes beside a file are longer than the
// file's own, whose path may come close to that limit. And a name back in the code page.
// Room for any name beside a file whose own path fits MAX_PATH; empty where it does not fit.
struct LongPath {
  std::array<wchar_t, 2 * MAX_PATH> text{};
  const wchar_t* c_str() const { return text.data(); }
  bool empty() const { return text[0] == L'\0'; }
};
LongPath LongPathOf(std::string_view path);
std::string Narrow(const wchar_t* name);

// Which file a handle is, for as long as it exists: its volume and its index there.
struct FileId {
  DWORD volume = 0;
  DWORD high = 0;
  DWORD low = 0;
  bool operator==(const FileId&) const = default;
};

std::optional<FileId> IdOf(HANDLE file);

// Fails, as the look at it with code 0, where the handle is not of the file `id` names.
Step IsTheFile(HANDLE handle, const FileId& id);

// Opens the file at `path` with this access, without sharing: while another process holds it
// open, the open fails, once it has waited a while.
Step OpenByName(const std::string& path, DWORD access, Handle& handle);

// Opens the file at `path` for reading and writing, without sharing, waiting a while for
// another program that holds it; refuses it, as its look with code 0, where it is not the file
// `id` names.
Step OpenToWrite(const std::string& path, const FileId& id, Handle& handle);

// A handle as the kept copy's shared code takes it. A handle not opened for overlapped calls
// reads and writes at the offset it is given, and waits until that is done.
class HandleAt final : public FileAt {
 public:
  explicit HandleAt(HANDLE handle) : handle_(handle) {}
  Step ReadAt(char* into, std::size_t size, std::uint64_t at, std::size_t& got) override;
  Step WriteAt(std::string_view bytes, std::uint64_t at) override;
  Step Size(std::uint64_t& size) override;
  Step Cut(std::uint64_t size) override;
  Step Flush() override;
  std::string_view ReadCall() const override;

 private:
  HANDLE handle_;
};

}  // namespace files::win32
