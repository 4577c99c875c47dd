/*
 * Wraps POSIX descriptor calls in steps that return nothing on success and the failed call
 * otherwise. Content is read and written at explicit offsets, so a descriptor's own position plays
 * no part. Copying goes through the same write loop, which carries on after a short write or a
 * signal.
 */
#include "files/posix/io.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace files::posix {

CallFailure Failed(std::string_view call) { return CallFailure{errno, call}; }

void Descriptor::reset(int fd) {
  // A borrowed descriptor stays open; whatever takes its place counts as owned until a move
  // assignment says otherwise.
  if (fd_ >= 0 && owned_) ::close(fd_);
  owned_ = true;
  fd_ = fd;
}

Step NameStillRefersTo(const Target& target, const struct stat& opened) {
  struct stat now {};
  if (::fstatat(target.folder.get(), target.base.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) {
    return Failed("fstatat");
  }
  if (!SameFile(now, opened)) return CallFailure{0, "fstatat"};
  return std::nullopt;
}

Step WriteAllAt(int fd, std::string_view bytes, off_t offset) {
  while (!bytes.empty()) {
    const ssize_t written =
        ::pwrite(fd, bytes.data(), std::min<std::size_t>(bytes.size(), 1 << 20), offset);
    if (written < 0) {
      if (errno == EINTR) continue;
      return Failed("pwrite");
    }
    // A short write goes on from where it stopped: 300 of 1000 bytes written leaves 700, at offset
    // + 300.
    bytes.remove_prefix(static_cast<std::size_t>(written));
    offset += written;
  }
  return std::nullopt;
}

Step CopyContent(int from, int to) {
  std::array<char, 1 << 16> buffer;
  off_t copied = 0;
  for (;;) {
    const ssize_t got = ::pread(from, buffer.data(), buffer.size(), copied);
    if (got < 0) {
      if (errno == EINTR) continue;
      return Failed("pread");
    }
    if (got == 0) break;
    if (Step failed = WriteAllAt(to, std::string_view(buffer.data(), static_cast<std::size_t>(got)),
                                 copied)) {
      return failed;
    }
    copied += got;
  }
  // Without the cut, a `to` longer than `from` would keep its old tail.
  if (::ftruncate(to, copied) != 0) return Failed("ftruncate");
  return std::nullopt;
}

ReadableFolder FolderForReading(const Target& target) {
  if (target.readable) return {Descriptor(), target.folder.get()};
  // An O_PATH descriptor can be neither listed nor synced.
  Descriptor own(::openat(target.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // Read before the move, which leaves -1 in `own`.
  const int fd = own.get();
  return {std::move(own), fd};
}

void SyncFolder(const Target& target) {
  const ReadableFolder folder = FolderForReading(target);
  if (folder.fd >= 0) ::fsync(folder.fd);
}

}  // namespace files::posix
