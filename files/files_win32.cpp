// The file layer on Windows, with the ANSI calls: paths and contents are code-page bytes.
#include <windows.h>

#include <algorithm>
#include <utility>

#include "files/files.h"

namespace files {

namespace {

FileError Failure(FileError::Kind kind, std::string_view path, DWORD code) {
  return FileError{kind, std::string(path), static_cast<int>(code)};
}

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (valid()) ::CloseHandle(handle_);
  }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  HANDLE release() { return std::exchange(handle_, INVALID_HANDLE_VALUE); }

 private:
  HANDLE handle_;
};

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace

std::string NativePath(std::string_view path) { return std::string(path); }

bool FileExists(std::string_view path) {
  const DWORD attributes = ::GetFileAttributesA(std::string(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::variant<std::string, FileError> ReadWholeFile(std::string_view path) {
  // No sharing: while another process holds the file open, this open fails.
  Handle file(::CreateFileA(std::string(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return Failure(FileError::Kind::Open, path, ::GetLastError());

  std::string bytes;
  DWORD high = 0;
  const DWORD low = ::GetFileSize(file.get(), &high);
  if (low == INVALID_FILE_SIZE && ::GetLastError() != NO_ERROR) {
    return Failure(FileError::Kind::Open, path, ::GetLastError());
  }
  if (high != 0) return Failure(FileError::Kind::Open, path, ERROR_FILE_TOO_LARGE);
  bytes.resize(low);
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) bytes.resize(bytes.size() + 4096);  // the file grew meanwhile
    DWORD got = 0;
    if (!::ReadFile(file.get(), bytes.data() + filled, static_cast<DWORD>(bytes.size() - filled),
                    &got, nullptr)) {
      return Failure(FileError::Kind::Open, path, ::GetLastError());
    }
    if (got == 0) break;
    filled += got;
  }
  bytes.resize(filled);
  return bytes;
}

std::optional<FileError> ReplaceFileAtomically(std::string_view path, std::string_view bytes) {
  const std::string target(path);
  char temp[MAX_PATH];
  if (::GetTempFileNameA(DirectoryOf(target).c_str(), "tsm", 0, temp) == 0) {
    return Failure(FileError::Kind::Create, path, ::GetLastError());
  }
  auto fail = [&](FileError::Kind kind, DWORD code) {
    ::DeleteFileA(temp);
    return Failure(kind, path, code);
  };

  Handle file(::CreateFileA(temp, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return fail(FileError::Kind::Create, ::GetLastError());
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 20));
    DWORD written = 0;
    if (!::WriteFile(file.get(), bytes.data(), chunk, &written, nullptr) || written == 0) {
      const DWORD code = ::GetLastError();
      ::CloseHandle(file.release());
      return fail(FileError::Kind::Write, code);
    }
    bytes.remove_prefix(written);
  }
  if (!::FlushFileBuffers(file.get())) {
    const DWORD code = ::GetLastError();
    ::CloseHandle(file.release());
    return fail(FileError::Kind::Write, code);
  }
  if (!::CloseHandle(file.release())) return fail(FileError::Kind::Write, ::GetLastError());
  if (!::MoveFileExA(temp, target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return fail(FileError::Kind::Create, ::GetLastError());
  }
  return std::nullopt;
}

}  // namespace files
