#include "files/posix/target.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#if __has_include(<linux/openat2.h>)
#include <linux/openat2.h>
#include <sys/syscall.h>
#endif

namespace files::posix {

namespace {

// As many links as the kernel follows in one path before it gives ELOOP.
constexpr int kMaxLinks = 40;

// The names of a path, last first, so that the next to walk is at the back.
void PushNames(std::string_view path, std::vector<std::string>& names) {
  std::vector<std::string> ordered;
  std::size_t at = 0;
  while (at <= path.size()) {
    std::size_t end = path.find('/', at);
    if (end == std::string_view::npos) end = path.size();
    if (end > at) ordered.emplace_back(path.substr(at, end - at));
    at = end + 1;
  }
  names.insert(names.end(), ordered.rbegin(), ordered.rend());
}

// Whether a user other than this one (and root) may write the folder: as its owner, through
// its group (or an ACL, which shows in the group bits), or as anyone.
bool OthersMayWrite(const struct stat& folder) {
  const uid_t self = ::geteuid();
  const bool foreignOwner = folder.st_uid != self && folder.st_uid != 0;
  return (foreignOwner && (folder.st_mode & S_IWUSR) != 0) ||
         (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

// The kernel's rule for protected links in sticky folders, here for every folder: another user
// who may write the game folder could swap the configuration file for a link to any file of
// the person saving.
Step MayFollow(int folder, const struct stat& link) {
  if (link.st_uid == ::geteuid() || link.st_uid == 0) return std::nullopt;
  struct stat st {};
  if (::fstat(folder, &st) != 0) return Failed("fstat");
  if (OthersMayWrite(st)) return CallFailure{0, "fstat"};
  return std::nullopt;
}

Descriptor OpenPath(int at, const char* name, int flags = 0) {
  return Descriptor(::openat(at, name, O_PATH | O_CLOEXEC | flags));
}

// The folder of a path in one call, for reading, where no link is on the way to it (the
// kernel's RESOLVE_NO_SYMLINKS, since Linux 5.6); nothing where that fails for any reason, a
// link, an older kernel or a missing folder, and the walk then finds it or the reason.
std::optional<Target> FolderWithoutLinks(std::string_view path) {
#if defined(SYS_openat2)
  const std::size_t slash = path.rfind('/');
  const std::string base(slash == std::string_view::npos ? path : path.substr(slash + 1));
  if (base.empty() || base == "." || base == "..") return std::nullopt;
  const std::string_view folderPath = slash == std::string_view::npos ? std::string_view(".")
                                      : slash == 0                    ? std::string_view("/")
                                                                      : path.substr(0, slash);
  const std::string folder(folderPath);
  open_how how{};
  how.flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
  how.resolve = RESOLVE_NO_SYMLINKS;
  const long fd = ::syscall(SYS_openat2, AT_FDCWD, folder.c_str(), &how, sizeof how);
  if (fd < 0) return std::nullopt;
  Target target{Descriptor(static_cast<int>(fd)), base};
  target.readable = true;
  target.baseMayBeLink = true;
  return target;
#else
  (void)path;
  return std::nullopt;
#endif
}

// The walk's folder is an O_PATH descriptor, which reaches a folder that may not be read; it is
// opened for reading too where it can be.
Target Readable(Target target) {
  const int fd = ::openat(target.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    target.folder.reset(fd);
    target.readable = true;
  }
  return target;
}

}  // namespace

std::variant<Target, CallFailure> FindTarget(std::string_view path) {
  if (std::optional<Target> found = FolderWithoutLinks(path)) return std::move(*found);
  return FindTargetByWalk(path);
}

std::variant<Target, CallFailure> FindTargetByWalk(std::string_view path) {
  std::vector<std::string> names;
  PushNames(path, names);
  Descriptor folder = OpenPath(AT_FDCWD, !path.empty() && path[0] == '/' ? "/" : ".");
  if (folder.get() < 0) return Failed("openat");
  int links = 0;
  while (!names.empty()) {
    const std::string name = std::move(names.back());
    names.pop_back();
    Descriptor entry = OpenPath(folder.get(), name.c_str(), O_NOFOLLOW);
    if (entry.get() < 0) {
      if (errno == ENOENT && names.empty()) return Readable(Target{std::move(folder), name});
      return Failed("openat");
    }
    struct stat st {};
    if (::fstat(entry.get(), &st) != 0) return Failed("fstat");
    if (S_ISLNK(st.st_mode)) {
      if (++links > kMaxLinks) return CallFailure{ELOOP, "readlinkat"};
      if (Step refused = MayFollow(folder.get(), st)) return *refused;
      std::string text(PATH_MAX, '\0');
      // The link opened above, not the name again: the text read is that of the link checked.
      const ssize_t length = ::readlinkat(entry.get(), "", text.data(), text.size());
      if (length < 0) return Failed("readlinkat");
      text.resize(static_cast<std::size_t>(length));
      if (!text.empty() && text[0] == '/') {
        folder = OpenPath(AT_FDCWD, "/");
        if (folder.get() < 0) return Failed("openat");
      }
      PushNames(text, names);
      continue;
    }
    if (names.empty()) return Readable(Target{std::move(folder), name});
    if (!S_ISDIR(st.st_mode)) return CallFailure{ENOTDIR, "openat"};
    folder = std::move(entry);
  }
  // The path is empty or only slashes: it names a folder, not a file.
  return CallFailure{EISDIR, "openat"};
}

}  // namespace files::posix
