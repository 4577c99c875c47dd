/*
 * Carries out the system calls behind a save, handing each failure back at once as the call's name
 * and errno. Reads and writes cut short by a signal are repeated. A side file's path is held only
 * while there is something to unlink.
 */
#include "files/io_posix.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace files::posix {

CallFailure Failed(std::string_view call) { return CallFailure{errno, call}; }

void Descriptor::reset(int fd) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

Step SideFile::Create(const Target& target, std::string_view pattern) {
  std::string path = target.directory + "/" + std::string(pattern);
  // mkostemp writes the name it chose over the X's in `path`, which becomes `path_` only on
  // success, so a failed creation leaves nothing to remove.
  const int fd = ::mkostemp(path.data(), O_CLOEXEC);
  if (fd < 0) return Failed("mkostemp");
  fd_.reset(fd);
  path_ = std::move(path);
  return std::nullopt;
}

Step SideFile::Close() {
  // Released first, so that the destructor cannot close the same number again, even after a
  // failure.
  if (::close(fd_.release()) != 0) return Failed("close");
  return std::nullopt;
}

void SideFile::Remove() {
  fd_.reset();
  if (!path_.empty()) ::unlink(path_.c_str());
  path_.clear();
}

Step WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), std::min<std::size_t>(bytes.size(), 1 << 20));
    if (written < 0) {
      if (errno == EINTR) continue;
      return Failed("write");
    }
    // A short write is no error: the loop goes on with the rest.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return std::nullopt;
}

Step CopyContent(int from, int to) {
  if (::lseek(from, 0, SEEK_SET) != 0 || ::lseek(to, 0, SEEK_SET) != 0) return Failed("lseek");
  std::array<char, 1 << 16> buffer;
  off_t copied = 0;
  for (;;) {
    const ssize_t got = ::read(from, buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      return Failed("read");
    }
    if (got == 0) break;
    if (Step failed =
            WriteAll(to, std::string_view(buffer.data(), static_cast<std::size_t>(got)))) {
      return failed;
    }
    copied += got;
  }
  // Until here a longer `to` keeps its tail: 100 bytes copied over 150 leave 150, cut now to 100.
  if (::ftruncate(to, copied) != 0) return Failed("ftruncate");
  return std::nullopt;
}

void SyncDirectory(const std::string& directory) {
  Descriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace files::posix
