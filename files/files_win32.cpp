// The file layer on Windows, with the ANSI calls: paths and contents are code-page bytes.
#include <windows.h>

#include <algorithm>
#include <utility>

#include "files/files.h"
#include "files/temp_file.h"

namespace files {

namespace {

FileError OpenFailure(std::string_view path) {
  return FileError{FileError::Kind::Open, std::string(path)};
}

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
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

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// A virus scanner or an indexer often holds a fresh file open for a moment, and the next save
// reads that file first: an open refused for sharing, or a replace refused for access or
// sharing, is tried again, for about a second in all.
constexpr int kAttempts = 10;
constexpr DWORD kPauseMs = 100;

template <class Step, class MayPassSoon>
bool TryWhileHeld(Step step, MayPassSoon mayPassSoon) {
  for (int attempt = 1;; ++attempt) {
    if (step()) return true;
    if (attempt == kAttempts || !mayPassSoon(::GetLastError())) return false;
    ::Sleep(kPauseMs);
  }
}

bool HeldByAnother(DWORD error) { return error == ERROR_SHARING_VIOLATION; }
bool HeldOrLocked(DWORD error) {
  return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
}

}  // namespace

std::string NativePath(std::string_view path) { return std::string(path); }

bool FileExists(std::string_view path) {
  const DWORD attributes = ::GetFileAttributesA(std::string(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::variant<std::string, FileError> ReadWholeFile(std::string_view path) {
  // No sharing: while another process holds the file open, this open fails.
  const std::string name(path);
  Handle file(INVALID_HANDLE_VALUE);
  const bool opened = TryWhileHeld(
      [&] {
        file.reset(::CreateFileA(name.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
        return file.valid();
      },
      HeldByAnother);
  if (!opened) return OpenFailure(path);

  DWORD high = 0;
  const DWORD low = ::GetFileSize(file.get(), &high);
  if (low == INVALID_FILE_SIZE && ::GetLastError() != NO_ERROR) return OpenFailure(path);
  if (high != 0 || low == MAXDWORD) return OpenFailure(path);  // beyond a 32-bit program

  // One byte more than the file holds, for the read that finds its end: without it the whole
  // buffer would be copied into a larger one only to learn that nothing follows.
  std::string bytes;
  bytes.resize(static_cast<std::size_t>(low) + 1);
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) bytes.resize(bytes.size() * 2);  // the file grew meanwhile
    DWORD got = 0;
    if (!::ReadFile(file.get(), bytes.data() + filled, static_cast<DWORD>(bytes.size() - filled),
                    &got, nullptr)) {
      return OpenFailure(path);
    }
    if (got == 0) break;
    filled += got;
  }
  bytes.resize(filled);
  return bytes;
}

struct TempFile::System {
  ~System() {
    file.reset();
    if (created) ::DeleteFileA(temp);
  }

  std::string target;
  char temp[MAX_PATH] = "";
  bool created = false;  // the temporary file is there to remove
  Handle file{INVALID_HANDLE_VALUE};
};

TempFile::TempFile() : system_(std::make_unique<System>()) {}

TempFile::~TempFile() = default;

bool TempFile::Create(std::string_view target) {
  System& s = *system_;
  s.target = std::string(target);
  // A read-only file is not to be replaced, and waiting would not change that; asked first,
  // since not every implementation of the replace below refuses it.
  const DWORD attributes = ::GetFileAttributesA(s.target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    return false;
  }
  if (::GetTempFileNameA(DirectoryOf(s.target).c_str(), "tsm", 0, s.temp) == 0) return false;
  s.created = true;
  s.file.reset(::CreateFileA(s.temp, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
  return s.file.valid();
}

bool TempFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 20));
    DWORD written = 0;
    if (!::WriteFile(system_->file.get(), bytes.data(), chunk, &written, nullptr) || written == 0) {
      return false;
    }
    bytes.remove_prefix(written);
  }
  return true;
}

bool TempFile::Flush() { return ::FlushFileBuffers(system_->file.get()) != 0; }

// MOVEFILE_WRITE_THROUGH returns only once the move is on disk, folder entry included.
bool TempFile::Commit() {
  System& s = *system_;
  if (!::CloseHandle(s.file.release())) return false;
  const bool replaced = TryWhileHeld(
      [&] {
        return ::MoveFileExA(s.temp, s.target.c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
      },
      HeldOrLocked);
  if (replaced) s.created = false;
  return replaced;
}

}  // namespace files
