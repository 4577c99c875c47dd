/*
 * Loads or replaces a file under an exclusive lock, aborting when a check fails. Open does the
 * checks and fills an Opened, which ReadAll and Replace then work from. The lock lasts until
 * Close, so reading and replacing both happen while it is held. Replace leaves the opened file
 * itself untouched and puts a new one under its name.
 */
#include "bench/safe_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace bench {

namespace {

void Check(bool ok, const char* what) {
  if (ok) return;
  std::perror(what);
  std::abort();
}

// The file opened and checked as a safe load does, its folder open beside it.
struct Opened {
  int folder;
  int file;
  std::string name;
  struct stat st;
};

Opened Open(const std::string& path) {
  // The last slash splits the path: "baseq3/q3config.cfg" gives the folder "baseq3" and the name
  // "q3config.cfg".
  const std::size_t slash = path.rfind('/');
  Check(slash != std::string::npos, "a path of a folder and a name");
  Opened opened{};
  opened.name = path.substr(slash + 1);
  opened.folder = ::open(path.substr(0, slash).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  Check(opened.folder >= 0, "open folder");
  opened.file = ::openat(opened.folder, opened.name.c_str(),
                         O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  Check(opened.file >= 0, "openat");
  // With LOCK_NB a lock held elsewhere aborts the run at once, so no waiting gets into the
  // measurement.
  Check(::flock(opened.file, LOCK_EX | LOCK_NB) == 0, "flock");
  Check(::fstat(opened.file, &opened.st) == 0 && S_ISREG(opened.st.st_mode), "fstat");
  struct stat named {};
  // Another file may have been renamed over the name between openat and flock; the same inode and
  // device show that the lock is on the file the name still leads to.
  Check(::fstatat(opened.folder, opened.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_ino == opened.st.st_ino && named.st_dev == opened.st.st_dev,
        "fstatat");
  // The look for leftovers: every name of the folder, to the end of the listing.
  alignas(dirent64) std::array<char, 32768> entries;
  for (;;) {
    const ssize_t got = ::getdents64(opened.folder, entries.data(), entries.size());
    Check(got >= 0, "getdents64");
    if (got == 0) break;
    for (ssize_t at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const dirent64*>(entries.data() + at);
      Check(std::strncmp(entry->d_name, ".q3config.cfg.tagsmith-", 23) != 0, "a leftover");
      // Entries vary in length, so each one's own record length leads to the next.
      at += entry->d_reclen;
    }
  }
  return opened;
}

RawBytes ReadAll(const Opened& opened, std::size_t room) {
  const auto size = static_cast<std::size_t>(opened.st.st_size);
  // One byte past the known size shows whether the file has grown since fstat. With 100 bytes and
  // a room of 20, the buffer has 121 and pread asks for 101; getting all 101 aborts.
  RawBytes bytes{std::unique_ptr<char[]>(new char[size + 1 + room]), 0};
  const ssize_t got = ::pread(opened.file, bytes.data.get(), size + 1, 0);
  Check(got >= 0 && static_cast<std::size_t>(got) <= size, "pread");
  bytes.size = static_cast<std::size_t>(got);
  return bytes;
}

void Replace(const Opened& opened, std::string_view bytes) {
  const std::string temp = "." + opened.name + ".safe-temp";
  const int fd =
      ::openat(opened.folder, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
               opened.st.st_mode & 07777);
  Check(fd >= 0, "openat temporary");
  Check(::pwrite(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()),
        "pwrite");
  // The bytes must be on disk before the rename, or a crash could leave the name on an incomplete
  // file; the folder's fsync then makes the rename itself last.
  Check(::fsync(fd) == 0, "fsync");
  Check(::renameat(opened.folder, temp.c_str(), opened.folder, opened.name.c_str()) == 0,
        "renameat");
  Check(::fsync(opened.folder) == 0, "fsync folder");
  Check(::close(fd) == 0, "close");
}

void Close(const Opened& opened) {
  ::close(opened.file);
  ::close(opened.folder);
}

}  // namespace

RawBytes SafeRead(const std::string& path) {
  const Opened opened = Open(path);
  RawBytes bytes = ReadAll(opened, 0);
  Close(opened);
  return bytes;
}

void SafeAppend(const std::string& path, std::string_view appended) {
  const Opened opened = Open(path);
  RawBytes bytes = ReadAll(opened, appended.size());
  // Fits because ReadAll was given the appended size as room.
  std::memcpy(bytes.data.get() + bytes.size, appended.data(), appended.size());
  Replace(opened, std::string_view(bytes.data.get(), bytes.size + appended.size()));
  Close(opened);
}

void SafeWrite(const std::string& path, std::string_view bytes) {
  const Opened opened = Open(path);
  Replace(opened, bytes);
  Close(opened);
}

}  // namespace bench
