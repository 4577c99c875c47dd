#include "files/posix/side_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <ctime>
#include <memory>
#include <string>
#include <variant>

#include "files/leftovers.h"
#include "files/posix/target.h"

namespace files::posix {

namespace {

// Bytes no other save is likely to draw. Should the system's random source fail, the clock
// and the process id do: the name is created exclusively, so a name taken only costs a try.
std::array<unsigned char, kSideFileLetters> RandomBytes() {
  std::array<unsigned char, kSideFileLetters> random{};
  if (::getrandom(random.data(), random.size(), GRND_NONBLOCK) !=
      static_cast<ssize_t>(random.size())) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    unsigned long long mix = static_cast<unsigned long long>(now.tv_nsec) * 0x9E3779B97F4A7C15ULL ^
                             static_cast<unsigned long long>(::getpid()) << 20 ^
                             static_cast<unsigned long long>(now.tv_sec);
    for (unsigned char& c : random) {
      mix ^= mix >> 29;
      mix *= 0xBF58476D1CE4E5B9ULL;
      c = static_cast<unsigned char>(mix >> 56);
    }
  }
  return random;
}

// Takes the lock without waiting; true when taken. A file system without locks takes none:
// there a side file is never found free, and so never removed by another save.
bool TakeLock(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) == 0; }

}  // namespace

Step SideFile::Create(const Target& target, SideKind kind, mode_t mode) {
  target_ = &target;
  for (int tries = 0;; ++tries) {
    std::string name = SideFileName(target.base, kind, RandomBytes());
    const int fd = ::openat(target.folder.get(), name.c_str(),
                            O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
      if (errno == EEXIST && tries < 100) continue;
      return Failed("openat");
    }
    fd_.reset(fd);
    name_ = std::move(name);
    // Locked at once: until then another save's sweep could take it for a leftover.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
      // A sweep has it and removes it: another name.
      fd_.reset();
      name_.clear();
      continue;
    }
    return std::nullopt;
  }
}

Step SideFile::CreateNamed(const Target& target, std::string name) {
  target_ = &target;
  fd_.reset(::openat(target.folder.get(), name.c_str(),
                     O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (fd_.get() < 0) return Failed("openat");
  name_ = std::move(name);
  return std::nullopt;
}

Step SideFile::Rename(SideKind kind) { return RenameTo(WithKind(name_, target_->base, kind)); }

Step SideFile::RenameTo(std::string name) {
  const int folder = target_->folder.get();
  if (::renameat(folder, name_.c_str(), folder, name.c_str()) != 0) return Failed("renameat");
  name_ = std::move(name);
  return std::nullopt;
}

Step MoveAside(const Target& target, const std::string& name) {
  const int folder = target.folder.get();
  struct stat st {};
  if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return std::nullopt;
    return Failed("fstatat");
  }
  // Twelve random letters: no earlier copy set aside has them.
  const std::string aside = SideFileName(target.base, SideKind::KeptCopy, RandomBytes());
  if (::renameat(folder, name.c_str(), folder, aside.c_str()) != 0) return Failed("renameat");
  return std::nullopt;
}

Step SideFile::Close() {
  if (::close(fd_.release()) != 0) return Failed("close");
  return std::nullopt;
}

Step SideFile::Unlink() {
  if (::unlinkat(target_->folder.get(), name_.c_str(), 0) != 0) return Failed("unlinkat");
  name_.clear();
  fd_.reset();
  return std::nullopt;
}

void SideFile::Remove() {
  if (!name_.empty()) ::unlinkat(target_->folder.get(), name_.c_str(), 0);
  name_.clear();
  fd_.reset();
}

// Whoever makes a side file holds a lock on it until it is gone or done with: so one that is a
// regular file of this user with one name and whose lock is free was left by a killed save
// (SIGKILL, a power cut), never by a save still at work in another window.
void ForEachLeftover(
    const Target& target,
    const std::function<void(const std::string& name, SideKind kind, int fd)>& found) {
  // The folder's own descriptor is listed, read straight into a buffer here, as a directory
  // stream reads it, which would open it again and allocate.
  const ReadableFolder folder = FolderForReading(target);
  if (folder.fd < 0) return;
  if (target.listed && ::lseek(folder.fd, 0, SEEK_SET) != 0) return;
  target.listed = folder.fd == target.folder.get();
  alignas(dirent64) std::array<char, 32768> entries;
  for (;;) {
    const ssize_t got = ::getdents64(folder.fd, entries.data(), entries.size());
    if (got <= 0) return;
    for (ssize_t at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const dirent64*>(entries.data() + at);
      at += entry->d_reclen;
      SideKind kind = SideKind::Temporary;
      if (!IsSideFileName(entry->d_name, target.base, kind)) {
        kind = SideKind::KeptCopy;
        if (!IsSideFileName(entry->d_name, target.base, kind)) continue;
      }
      const std::string name = entry->d_name;
      const Descriptor fd(::openat(target.folder.get(), name.c_str(),
                                   O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
      if (fd.get() < 0) continue;
      struct stat st {};
      if (::fstat(fd.get(), &st) != 0) continue;
      if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1) continue;
      if (!TakeLock(fd.get())) continue;  // a save at work, or no locks to tell
      found(name, kind, fd.get());
    }
  }
}

void RemoveTemporaries(const Target& target) {
  ForEachLeftover(target, [&target](const std::string& name, SideKind kind, int) {
    if (kind == SideKind::Temporary) ::unlinkat(target.folder.get(), name.c_str(), 0);
  });
}

}  // namespace files::posix

namespace files {

void RemoveLeftovers(std::string_view path) {
  auto found = posix::FindTarget(path);
  if (std::holds_alternative<posix::Target>(found)) {
    posix::RemoveTemporaries(std::get<posix::Target>(found));
  }
}

}  // namespace files
