// The file layer on POSIX systems.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <utility>

#include "files/files.h"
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
// points to gets the new bytes.
std::string ResolveTarget(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    if (real) return real.get();
  }
  return path;
}

// Makes sure the rename reaches the disk; not every file system can sync a folder, and the
// file is already in place, so a failure here is not reported.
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

struct TempFile::System {
  std::string target;  // the file the link names, if it is a link
  std::string directory;
  std::string temp;  // its name, as long as it is there to remove
  Descriptor fd{-1};
};

TempFile::TempFile() : system_(std::make_unique<System>()) {}

TempFile::~TempFile() {
  system_->fd.reset();
  if (!system_->temp.empty()) ::unlink(system_->temp.c_str());
}

bool TempFile::Create(std::string_view target) {
  System& s = *system_;
  s.target = ResolveTarget(std::string(target));
  s.directory = DirectoryOf(s.target);
  const std::size_t slash = s.target.rfind('/');
  const std::string base = slash == std::string::npos ? s.target : s.target.substr(slash + 1);
  std::string temp = s.directory + "/." + base + ".XXXXXX";
  s.fd.reset(::mkostemp(temp.data(), O_CLOEXEC));
  if (s.fd.get() < 0) return false;
  s.temp = std::move(temp);

  // The new file takes the old one's permission bits (and, for root, its owner), so that
  // replacing it changes the bytes and nothing else.
  struct stat old {};
  if (::stat(s.target.c_str(), &old) == 0) {
    if (::geteuid() == 0) (void)!::fchown(s.fd.get(), old.st_uid, old.st_gid);
    if (::fchmod(s.fd.get(), old.st_mode & 07777) != 0) return false;
  }
  return true;
}

bool TempFile::Write(std::string_view bytes) { return WriteAll(system_->fd.get(), bytes); }

bool TempFile::Flush() { return ::fsync(system_->fd.get()) == 0; }

bool TempFile::Commit() {
  System& s = *system_;
  if (::close(s.fd.release()) != 0) return false;
  if (::rename(s.temp.c_str(), s.target.c_str()) != 0) return false;
  s.temp.clear();
  SyncDirectory(s.directory);
  return true;
}

}  // namespace files
