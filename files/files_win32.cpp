// The file layer on Windows, with the ANSI calls: paths and contents are code-page bytes.
#include <windows.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "files/call_failure.h"
#include "files/file_write.h"
#include "files/files.h"

namespace files {

namespace {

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

// The call that has just failed, with its last error.
CallFailure Failed(std::string_view call) {
  return CallFailure{static_cast<int>(::GetLastError()), call};
}

// A virus scanner or an indexer often holds a fresh file open for a moment, and the next save
// reads that file first: an open refused for sharing, or a replace refused for access or
// sharing, is tried again, for about a second in all. `attempt` makes the call once and tells
// whether it succeeded.
constexpr int kAttempts = 10;
constexpr DWORD kPauseMs = 100;

template <class Attempt, class MayPassSoon>
Step TryWhileHeld(std::string_view call, Attempt attempt, MayPassSoon mayPassSoon) {
  for (int tries = 1;; ++tries) {
    if (attempt()) return std::nullopt;
    const CallFailure failed = Failed(call);
    if (tries == kAttempts || !mayPassSoon(static_cast<DWORD>(failed.code))) return failed;
    ::Sleep(kPauseMs);
  }
}

bool HeldByAnother(DWORD error) { return error == ERROR_SHARING_VIOLATION; }
bool HeldOrLocked(DWORD error) {
  return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
}

// The replace, the one way of writing a file here: the new bytes go into a new file beside the
// target, which is then moved over it.
class Replace final : public FileWrite {
 public:
  explicit Replace(std::string target) : target_(std::move(target)) {}
  // Unless committed, removes the new file.
  ~Replace() override {
    file_.reset();
    if (created_) ::DeleteFileA(temp_);
  }

  // Creates the new file, empty, beside the target.
  Step Create();
  Step Write(std::string_view bytes) override;
  Step Flush() override;
  Step Commit() override;

 private:
  std::string target_;
  char temp_[MAX_PATH] = "";
  bool created_ = false;  // the new file is there to remove
  Handle file_{INVALID_HANDLE_VALUE};
};

Step Replace::Create() {
  // A read-only file is not to be replaced, and waiting would not change that; asked first,
  // since not every implementation of the replace below refuses it.
  const DWORD attributes = ::GetFileAttributesA(target_.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    return CallFailure{0, "GetFileAttributesA"};
  }
  if (::GetTempFileNameA(DirectoryOf(target_).c_str(), "tsm", 0, temp_) == 0) {
    return Failed("GetTempFileNameA");
  }
  created_ = true;
  const HANDLE file = ::CreateFileA(temp_, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Failed("CreateFileA");
  file_.reset(file);
  return std::nullopt;
}

Step Replace::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 20));
    DWORD written = 0;
    if (!::WriteFile(file_.get(), bytes.data(), chunk, &written, nullptr)) {
      return Failed("WriteFile");
    }
    if (written == 0) return CallFailure{0, "WriteFile"};
    bytes.remove_prefix(written);
  }
  return std::nullopt;
}

Step Replace::Flush() {
  if (!::FlushFileBuffers(file_.get())) return Failed("FlushFileBuffers");
  return std::nullopt;
}

// MOVEFILE_WRITE_THROUGH returns only once the move is on disk, folder entry included.
Step Replace::Commit() {
  if (!::CloseHandle(file_.release())) return Failed("CloseHandle");
  if (Step failed = TryWhileHeld(
          "MoveFileExA",
          [&] {
            return ::MoveFileExA(temp_, target_.c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
          },
          HeldOrLocked)) {
    return failed;
  }
  created_ = false;
  return std::nullopt;
}

}  // namespace

std::string NativePath(std::string_view path) { return std::string(path); }

bool FileExists(std::string_view path) {
  const DWORD attributes = ::GetFileAttributesA(std::string(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::variant<std::string, FileError> ReadWholeFile(std::string_view path) {
  const auto failed = [path](const CallFailure& failure) {
    return ErrorAt(FileError::Kind::Open, path, failure);
  };
  // No sharing: while another process holds the file open, this open fails.
  const std::string name(path);
  Handle file(INVALID_HANDLE_VALUE);
  const Step failedOpen = TryWhileHeld(
      "CreateFileA",
      [&] {
        file.reset(::CreateFileA(name.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
        return file.valid();
      },
      HeldByAnother);
  if (failedOpen) return failed(*failedOpen);

  DWORD high = 0;
  const DWORD low = ::GetFileSize(file.get(), &high);
  if (low == INVALID_FILE_SIZE && ::GetLastError() != NO_ERROR) {
    return failed(Failed("GetFileSize"));
  }
  // Beyond a 32-bit program.
  if (high != 0 || low == MAXDWORD) return failed(CallFailure{0, "GetFileSize"});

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
      return failed(Failed("ReadFile"));
    }
    if (got == 0) break;
    filled += got;
  }
  bytes.resize(filled);
  return bytes;
}

std::variant<std::unique_ptr<FileWrite>, CallFailure> BeginWrite(std::string_view path) {
  auto replace = std::make_unique<Replace>(std::string(path));
  if (Step failed = replace->Create()) return *failed;
  return std::unique_ptr<FileWrite>(std::move(replace));
}

}  // namespace files
