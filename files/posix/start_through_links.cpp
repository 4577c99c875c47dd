// The start of a file read through links on POSIX: found by the file layer's walk
// (posix/target.cpp), looked at before it is opened.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <utility>

#include "files/posix/io.h"
#include "files/posix/target.h"
#include "files/small_file.h"
#include "os/calls.h"

namespace files {

namespace {

// Why the walk found no folder: a link of another user's it would not follow (code 0), or a
// path that leads nowhere, in a circle or through something that is no folder, as the
// program that reads the file finds none there.
NotRead WhyNotFound(const CallFailure& failure) {
  if (failure.code == 0) return NotRead::PlantedLink;
  if (failure.code == ENOENT || failure.code == ELOOP || failure.code == ENOTDIR) {
    return NotRead::Missing;
  }
  return NotRead::Failed;
}

// What the name in the folder is, the link itself where it is one.
std::variant<struct stat, NotRead> Look(const posix::Target& target) {
  struct stat st {};
  if (::fstatat(target.folder.get(), target.base.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    return st;
  }
  return errno == ENOENT ? NotRead::Missing : NotRead::Failed;
}

}  // namespace

std::variant<std::string, NotRead> ReadFileStartThroughLinks(const std::string& path,
                                                             std::size_t most) {
  // Where the path, links followed, leads to no file, as for most autoexec.cfg the game looks
  // for, one call tells: the walk is only for what is there.
  if (os::calls.kindOf(path) != os::EntryKind::Other) return NotRead::Missing;
  auto found = posix::FindTarget(path);
  if (const auto* failure = std::get_if<CallFailure>(&found)) return WhyNotFound(*failure);
  auto looked = Look(std::get<posix::Target>(found));
  // Found without a look at the name, which is a link: the walk follows it by the rule.
  if (const auto* st = std::get_if<struct stat>(&looked); st != nullptr && S_ISLNK(st->st_mode)) {
    found = posix::FindTargetByWalk(path);
    if (const auto* failure = std::get_if<CallFailure>(&found)) return WhyNotFound(*failure);
    looked = Look(std::get<posix::Target>(found));
  }
  if (const NotRead* why = std::get_if<NotRead>(&looked)) return *why;
  const struct stat& seen = std::get<struct stat>(looked);
  if (S_ISDIR(seen.st_mode) || S_ISLNK(seen.st_mode)) return NotRead::Missing;
  if (!S_ISREG(seen.st_mode)) return NotRead::NotPlain;

  const posix::Target& target = std::get<posix::Target>(found);
  posix::Descriptor file(::openat(target.folder.get(), target.base.c_str(),
                                  O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.get() < 0) return errno == ENOENT || errno == ELOOP ? NotRead::Missing : NotRead::Failed;
  // Swapped since the look: only the plain file looked at is read.
  struct stat opened {};
  if (::fstat(file.get(), &opened) != 0) return NotRead::Failed;
  if (!S_ISREG(opened.st_mode) || !posix::SameFile(opened, seen)) return NotRead::NotPlain;
  std::optional<std::string> bytes = ReadOpenedStart(file.get(), most);
  if (!bytes) return NotRead::Failed;
  return std::move(*bytes);
}

}  // namespace files
