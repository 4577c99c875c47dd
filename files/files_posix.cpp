// The file layer on POSIX systems.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <utility>

#include "files/files.h"
#include "files/keep_posix.h"
#include "files/side_files_posix.h"
#include "files/temp_file.h"

namespace files {

namespace {

FileError OpenFailure(std::string_view path) {
  return FileError{FileError::Kind::Open, std::string(path)};
}

// Closes a descriptor on every path out of a function; close errors that matter are checked
// where they matter (after writing).
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }
  void reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), std::min<std::size_t>(bytes.size(), 1 << 20));
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The file to rewrite: a symbolic link is followed, so that the link stays and the file it
// points to gets the new bytes. A link that cannot be followed to a file (a loop, a full path
// too long, nothing at its end) gives none: replacing it would put a plain file in its place.
std::optional<std::string> ResolveTarget(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
  if (!real) return std::nullopt;
  return std::string(real.get());
}

// Copies all of `from` over `to`, from the start of each, and cuts `to` where it ends.
bool CopyContent(int from, int to) {
  if (::lseek(from, 0, SEEK_SET) != 0 || ::lseek(to, 0, SEEK_SET) != 0) return false;
  std::array<char, 1 << 16> buffer;
  off_t copied = 0;
  for (;;) {
    const ssize_t got = ::read(from, buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) break;
    if (!WriteAll(to, std::string_view(buffer.data(), static_cast<std::size_t>(got)))) {
      return false;
    }
    copied += got;
  }
  return ::ftruncate(to, copied) == 0;
}

// Makes sure a new or renamed entry of the folder reaches the disk; not every file system can
// sync a folder, and the file is already in place, so a failure here is not reported.
void SyncDirectory(const std::string& directory) {
  Descriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace

std::string NativePath(std::string_view path) {
  std::string native(path);
  std::replace(native.begin(), native.end(), '\\', '/');
  return native;
}

bool FileExists(std::string_view path) {
  struct stat st {};
  return ::stat(std::string(path).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::variant<std::string, FileError> ReadWholeFile(std::string_view path) {
  const std::string file(path);
  // O_NONBLOCK: a FIFO in the file's place must not hang the program; it is refused below.
  Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() < 0) return OpenFailure(path);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return OpenFailure(path);
  if (!S_ISREG(st.st_mode)) return OpenFailure(path);

  // One byte more than the file holds, for the read that finds its end: without it the whole
  // buffer would be copied into a larger one only to learn that nothing follows.
  std::string bytes;
  bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) bytes.resize(bytes.size() * 2);  // the file grew meanwhile
    const ssize_t got = ::read(fd.get(), bytes.data() + filled, bytes.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      return OpenFailure(path);
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  return bytes;
}

// Two ways to save. Where the new file can be everything the old one is, it replaces it: a
// temporary file beside it takes its owner, permissions and attributes and is renamed over
// it. Where it cannot (the file has other names that must see the new bytes; it belongs to
// another user, who stays its owner; an attribute cannot be copied), the file is written in
// place, its old bytes kept in a copy beside it until the new ones are on disk and copied
// back if anything fails.
struct TempFile::System {
  ~System();
  bool CreateReplacement();
  void DropReplacement();
  bool CreateBackup();
  bool Restore();

  posix::SignalsHeld signals;  // first made, last gone: held until the file is cleaned up
  std::string target;          // the file a link names, if it is a link
  std::string directory;
  std::string base;
  bool inPlace = false;
  bool committed = false;
  std::string temp;       // the replacement, or the backup copy; empty once nothing is to remove
  Descriptor fd{-1};      // what the new bytes go to: the replacement, or the target itself
  Descriptor backup{-1};  // in place: the copy of the old bytes
  bool touched = false;   // in place: the target's bytes may have changed
};

TempFile::System::~System() {
  if (inPlace && !committed && touched && !Restore()) {
    // The copy holds the only whole old bytes now: it stays, under a name no save removes.
    return;
  }
  fd.reset();
  backup.reset();
  if (!temp.empty()) ::unlink(temp.c_str());
}

bool TempFile::System::CreateReplacement() {
  temp = directory + "/" + posix::ReplacementPattern(base);
  fd.reset(::mkostemp(temp.data(), O_CLOEXEC));
  if (fd.get() >= 0) return true;
  temp.clear();
  return false;
}

void TempFile::System::DropReplacement() {
  fd.reset();
  ::unlink(temp.c_str());
  temp.clear();
}

bool TempFile::System::CreateBackup() {
  temp = directory + "/" + posix::KeptCopyPattern(base);
  backup.reset(::mkostemp(temp.data(), O_CLOEXEC));
  if (backup.get() < 0) {
    temp.clear();
    return false;
  }
  const Descriptor old(::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (old.get() < 0 || !CopyContent(old.get(), backup.get()) || ::fsync(backup.get()) != 0) {
    return false;
  }
  SyncDirectory(directory);
  fd.reset(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  return fd.get() >= 0;
}

bool TempFile::System::Restore() {
  if (fd.get() < 0) fd.reset(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  return fd.get() >= 0 && CopyContent(backup.get(), fd.get()) && ::fsync(fd.get()) == 0;
}

TempFile::TempFile() : system_(std::make_unique<System>()) {}

TempFile::~TempFile() = default;

bool TempFile::Create(std::string_view target) {
  System& s = *system_;
  const std::optional<std::string> resolved = ResolveTarget(std::string(target));
  if (!resolved) return false;
  s.target = *resolved;
  s.directory = DirectoryOf(s.target);
  const std::size_t slash = s.target.rfind('/');
  s.base = slash == std::string::npos ? s.target : s.target.substr(slash + 1);
  posix::RemoveLeftovers(s.directory, s.base, std::time(nullptr));

  struct stat old {};
  const bool exists = ::stat(s.target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return false;
  // A file we may not write is refused, as writing it in place would be: the folder's
  // permission to replace it is not the file's permission to change it.
  if (exists && ::faccessat(AT_FDCWD, s.target.c_str(), W_OK, AT_EACCESS) != 0) return false;
  if (!s.CreateReplacement()) return false;
  if (!exists || (old.st_nlink == 1 && posix::TakeIdentity(s.fd.get(), s.target, old))) {
    return true;
  }
  s.DropReplacement();
  s.inPlace = true;
  return s.CreateBackup();
}

bool TempFile::Write(std::string_view bytes) {
  System& s = *system_;
  s.touched = s.inPlace;
  return WriteAll(s.fd.get(), bytes) &&
         (!s.inPlace || ::ftruncate(s.fd.get(), static_cast<off_t>(bytes.size())) == 0);
}

bool TempFile::Flush() { return ::fsync(system_->fd.get()) == 0; }

bool TempFile::Commit() {
  System& s = *system_;
  if (::close(s.fd.release()) != 0) return false;
  if (!s.inPlace && ::rename(s.temp.c_str(), s.target.c_str()) != 0) return false;
  s.committed = true;
  if (s.inPlace) {
    // The new bytes are on disk: the copy of the old ones can go.
    s.backup.reset();
    ::unlink(s.temp.c_str());
  }
  s.temp.clear();
  SyncDirectory(s.directory);
  return true;
}

}  // namespace files
