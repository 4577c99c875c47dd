#include "files/small_file.h"

#include <utility>

#include "files/handle.h"
#include "files/target.h"
#include "os/traits.h"

namespace files {

namespace {

// Why no folder was found: a link of another user's that the rule does not follow (code 0), or a
// path that leads nowhere, in a circle or through something that is no folder, as the program
// that reads the file finds none there.
NotRead WhyNotFound(const os::Failure& failure) {
  if (failure.code == 0) return NotRead::PlantedLink;
  if (Is(failure, os::Cause::NotFound) || Is(failure, os::Cause::Loop) ||
      Is(failure, os::Cause::NotAFolder)) {
    return NotRead::Missing;
  }
  return NotRead::Failed;
}

// What the target's name is, the link itself where links are the program's to follow.
std::variant<os::FileInfo, NotRead> Look(const Target& target) {
  os::Result<os::FileInfo> seen = os::calls.infoIn(target.folder, target.base);
  if (seen) return std::move(*seen);
  return Is(seen.failure(), os::Cause::NotFound) ? NotRead::Missing : NotRead::Failed;
}

}  // namespace

bool FileExists(const std::string& path) { return os::calls.kindOf(path) == os::EntryKind::Other; }

std::optional<std::string> ReadOpenedStart(os::Handle file, std::size_t most) {
  std::string bytes(most, '\0');
  std::size_t got = 0;
  while (got < most) {
    const os::Result<std::size_t> read =
        os::calls.readAt(file, bytes.data() + got, most - got, got);
    if (!read) return std::nullopt;
    if (*read == 0) break;
    got += *read;
  }
  bytes.resize(got);
  return bytes;
}

std::optional<std::string> ReadFileStart(const std::string& path, std::size_t most) {
  // Shared, so that a program writing it meanwhile is not disturbed. A link in its place is not
  // followed: the game makes a plain file, and a link there is not the game's and could lead
  // anywhere.
  os::OpenMode mode;
  mode.shared = true;
  mode.ownLink = true;
  const os::Result<os::Handle> opened = os::calls.openNamed(path, mode);
  if (!opened) return std::nullopt;
  std::optional<std::string> bytes;
  const os::Result<os::FileInfo> info = os::calls.infoOf(*opened);
  if (info && info->kind == os::FileKind::Regular) bytes = ReadOpenedStart(*opened, most);
  (void)os::calls.close(*opened);
  return bytes;
}

std::variant<std::string, NotRead> ReadFileStartThroughLinks(const std::string& path,
                                                             std::size_t most) {
  // Where the path, links followed, leads to no file, as for most autoexec.cfg the game looks
  // for, one call tells: the walk is only for what is there.
  if (os::calls.kindOf(path) != os::EntryKind::Other) return NotRead::Missing;
  os::Result<Target> found = FindTarget(path);
  if (!found) return WhyNotFound(found.failure());
  // Where links are the program's to follow, the name is looked at first: found without a look
  // at it, a link is followed by the walk, by the rule; and only a plain file is opened.
  std::optional<os::FileInfo> seen;
  if (os::kSystem.foldersHeldOpen) {
    std::variant<os::FileInfo, NotRead> looked = Look(*found);
    if (const auto* info = std::get_if<os::FileInfo>(&looked);
        info != nullptr && info->kind == os::FileKind::Link) {
      found = FindTargetByWalk(path);
      if (!found) return WhyNotFound(found.failure());
      looked = Look(*found);
    }
    if (const NotRead* why = std::get_if<NotRead>(&looked)) return *why;
    seen = std::get<os::FileInfo>(looked);
    if (seen->kind == os::FileKind::Folder || seen->kind == os::FileKind::Link) {
      return NotRead::Missing;
    }
    if (seen->kind != os::FileKind::Regular) return NotRead::NotPlain;
  }
  os::OpenMode mode;
  mode.shared = true;  // a program writing it meanwhile is not disturbed
  mode.ownLink = os::kSystem.foldersHeldOpen;
  const os::Result<os::Handle> opened = OpenTarget(*found, mode);
  if (!opened) {
    const bool gone =
        Is(opened.failure(), os::Cause::NotFound) || Is(opened.failure(), os::Cause::Loop);
    return gone ? NotRead::Missing : NotRead::Failed;
  }
  const OwnedHandle file(*opened);
  // Swapped since the look: only the plain file looked at is read.
  const os::Result<os::FileInfo> info = os::calls.infoOf(file.get());
  if (!info) return NotRead::Failed;
  if (info->kind != os::FileKind::Regular || (seen && info->id != seen->id)) {
    return NotRead::NotPlain;
  }
  std::optional<std::string> bytes = ReadOpenedStart(file.get(), most);
  if (!bytes) return NotRead::Failed;
  return std::move(*bytes);
}

}  // namespace files
