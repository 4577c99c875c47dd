// The file layer on Windows, with the ANSI calls: paths and contents are code-page bytes.
#include <windows.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <utility>

#include "files/call_failure.h"
#include "files/file_write.h"
#include "files/files.h"
#include "files/side_file_names.h"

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

// The folder of a path, with its separator: "" for the current one.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string BaseOf(const std::string& path) { return path.substr(FolderOf(path).size()); }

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

// The attributes a new file takes over from the one it replaces; read-only is refused before.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Which file a handle is, for as long as it exists: its volume and its index there.
struct FileId {
  DWORD volume = 0;
  DWORD high = 0;
  DWORD low = 0;
  bool operator==(const FileId&) const = default;
};

std::optional<FileId> IdOf(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(file, &info)) return std::nullopt;
  return FileId{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

// Bytes no other save is likely to draw, for a name that is created exclusively anyway: a
// name taken only costs a try. The system's random source lives in advapi32, which the
// program does not import; the counters and the process id do.
std::array<unsigned char, kSideFileLetters> RandomBytes() {
  static unsigned long long drawn = 0;
  LARGE_INTEGER counter{};
  ::QueryPerformanceCounter(&counter);
  unsigned long long mix = static_cast<unsigned long long>(counter.QuadPart) ^
                           static_cast<unsigned long long>(::GetCurrentProcessId()) << 32 ^
                           (++drawn * 0x9E3779B97F4A7C15ULL);
  std::array<unsigned char, kSideFileLetters> random{};
  for (unsigned char& c : random) {
    mix ^= mix >> 29;
    mix *= 0xBF58476D1CE4E5B9ULL;
    mix ^= mix >> 32;
    c = static_cast<unsigned char>(mix);
  }
  return random;
}

// Removes the temporary files that killed saves of the file left beside it. A save at work
// holds its file open without sharing, so that it cannot be opened here, and is left alone; so
// is anything but a plain file with one name (a folder, a link, a second name of a file).
void RemoveLeftovers(const std::string& path) {
  const std::string folder = FolderOf(path);
  const std::string base = BaseOf(path);
  WIN32_FIND_DATAA found{};
  const HANDLE search = ::FindFirstFileA((folder + "." + base + ".tagsmith-*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if (!IsSideFileName(found.cFileName, base, SideKind::Temporary)) continue;
    const std::string name = folder + found.cFileName;
    Handle file(::CreateFileA(name.c_str(), GENERIC_READ | DELETE, 0, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file.valid()) continue;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file.get(), &info)) continue;
    const DWORD notPlain = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    if ((info.dwFileAttributes & notPlain) != 0 || info.nNumberOfLinks != 1) continue;
    file.reset();
    ::DeleteFileA(name.c_str());
  } while (::FindNextFileA(search, &found));
  ::FindClose(search);
}

// The replace, the one way of writing a file here: the new bytes go into a new file beside the
// target, which is then moved over it.
class Replace final : public FileWrite {
 public:
  explicit Replace(const OpenedFile::System& file) : file_(file) {}
  // Unless committed, removes the new file.
  ~Replace() override {
    handle_.reset();
    if (!temp_.empty()) ::DeleteFileA(temp_.c_str());
  }

  // Creates the new file, empty, beside the target, with the target's attributes.
  Step Create();
  Step Write(std::string_view bytes) override;
  Step Flush() override;
  Step Confirm() override;
  Step Commit() override;

 private:
  const OpenedFile::System& file_;
  std::string temp_;  // the new file's name; empty once there is nothing to remove
  Handle handle_{INVALID_HANDLE_VALUE};
};

}  // namespace

// What an opened file is on Windows: its name, which file it was, and its attributes. The file
// is held open, without sharing, from its opening until it has been read; a save then writes
// by name, having made sure that the name still refers to the file read.
struct OpenedFile::System {
  std::string path;
  Handle handle{INVALID_HANDLE_VALUE};
  FileId id;
  DWORD attributes = 0;
};

namespace {

Step Replace::Create() {
  // A read-only file is not to be replaced, and waiting would not change that; asked first,
  // since not every implementation of the replace below refuses it.
  if ((file_.attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    return CallFailure{0, "GetFileAttributesA"};
  }
  const DWORD attributes = file_.attributes & kKeptAttributes;
  const std::string folder = FolderOf(file_.path);
  const std::string base = BaseOf(file_.path);
  for (int tries = 0;; ++tries) {
    std::string temp = folder + SideFileName(base, SideKind::Temporary, RandomBytes());
    const HANDLE handle =
        ::CreateFileA(temp.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                      attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      if (::GetLastError() == ERROR_FILE_EXISTS && tries < 100) continue;
      return Failed("CreateFileA");
    }
    handle_.reset(handle);
    temp_ = std::move(temp);
    return std::nullopt;
  }
}

Step Replace::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 20));
    DWORD written = 0;
    if (!::WriteFile(handle_.get(), bytes.data(), chunk, &written, nullptr)) {
      return Failed("WriteFile");
    }
    if (written == 0) return CallFailure{0, "WriteFile"};
    bytes.remove_prefix(written);
  }
  return std::nullopt;
}

Step Replace::Flush() {
  if (!::FlushFileBuffers(handle_.get())) return Failed("FlushFileBuffers");
  if (!::CloseHandle(handle_.release())) return Failed("CloseHandle");
  return std::nullopt;
}

Step Replace::Confirm() {
  const Handle now(::CreateFileA(file_.path.c_str(), FILE_READ_ATTRIBUTES,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, 0, nullptr));
  if (!now.valid()) return Failed("CreateFileA");
  const std::optional<FileId> id = IdOf(now.get());
  if (!id) return Failed("GetFileInformationByHandle");
  if (*id != file_.id) return CallFailure{0, "GetFileInformationByHandle"};
  return std::nullopt;
}

// MOVEFILE_WRITE_THROUGH returns only once the move is on disk, folder entry included.
Step Replace::Commit() {
  if (Step failed = TryWhileHeld(
          "MoveFileExA",
          [&] {
            return ::MoveFileExA(temp_.c_str(), file_.path.c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
          },
          HeldOrLocked)) {
    return failed;
  }
  temp_.clear();
  return std::nullopt;
}

}  // namespace

std::string NativePath(std::string_view path) { return std::string(path); }

bool FileExists(std::string_view path) {
  const DWORD attributes = ::GetFileAttributesA(std::string(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

OpenedFile::OpenedFile(std::string path, std::unique_ptr<System> system, bool undid)
    : path_(std::move(path)), system_(std::move(system)), undidInterruptedSave_(undid) {}
OpenedFile::OpenedFile(OpenedFile&&) noexcept = default;
OpenedFile& OpenedFile::operator=(OpenedFile&&) noexcept = default;
OpenedFile::~OpenedFile() = default;

std::variant<OpenedFile, CallFailure> OpenToRead(std::string_view path) {
  auto file = std::make_unique<OpenedFile::System>();
  file->path = std::string(path);
  // No sharing: while another process holds the file open, this open fails.
  const Step failedOpen = TryWhileHeld(
      "CreateFileA",
      [&] {
        file->handle.reset(::CreateFileA(file->path.c_str(), GENERIC_READ, 0, nullptr,
                                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        return file->handle.valid();
      },
      HeldByAnother);
  if (failedOpen) return *failedOpen;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(file->handle.get(), &info)) {
    return Failed("GetFileInformationByHandle");
  }
  file->id = FileId{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
  file->attributes = info.dwFileAttributes;
  return OpenedFile(std::string(path), std::move(file), false);
}

std::variant<OpenedFile, FileError> OpenFile(std::string_view path) {
  auto opened = OpenToRead(path);
  if (const auto* failure = std::get_if<CallFailure>(&opened)) {
    return ErrorAt(FileError::Kind::Open, path, *failure);
  }
  RemoveLeftovers(std::string(path));
  return std::move(std::get<OpenedFile>(opened));
}

std::variant<Bytes, FileError> OpenedFile::Read() {
  const auto failed = [this](const CallFailure& failure) {
    return ErrorAt(FileError::Kind::Open, path_, failure);
  };
  Handle& file = system_->handle;
  if (!file.valid()) return failed(CallFailure{ERROR_INVALID_HANDLE, "ReadFile"});  // read once
  DWORD high = 0;
  const DWORD low = ::GetFileSize(file.get(), &high);
  if (low == INVALID_FILE_SIZE && ::GetLastError() != NO_ERROR) {
    return failed(Failed("GetFileSize"));
  }
  // Beyond a 32-bit program.
  if (high != 0 || low >= MAXDWORD / 2) return failed(CallFailure{0, "GetFileSize"});

  // A byte more than the file holds, for the read that finds its end, and room for its line
  // breaks to grow a little (LF to CR LF) in the same memory.
  Bytes bytes;
  bytes.Reserve(std::size_t{low} + low / 16 + 64);
  for (;;) {
    if (bytes.size() == bytes.capacity()) bytes.Reserve(bytes.capacity() * 2);  // it grew
    const std::size_t filled = bytes.size();
    bytes.Resize(bytes.capacity());
    DWORD got = 0;
    if (!::ReadFile(file.get(), bytes.data() + filled, static_cast<DWORD>(bytes.size() - filled),
                    &got, nullptr)) {
      return failed(Failed("ReadFile"));
    }
    bytes.Resize(filled + got);
    if (got == 0) break;
  }
  file.reset();  // read: others may open it again
  return bytes;
}

std::variant<std::unique_ptr<FileWrite>, CallFailure> BeginWrite(OpenedFile::System& file,
                                                                 std::string_view) {
  file.handle.reset();
  auto replace = std::make_unique<Replace>(file);
  if (Step failed = replace->Create()) return *failed;
  return std::unique_ptr<FileWrite>(std::move(replace));
}

}  // namespace files
