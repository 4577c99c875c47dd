#include "files/target.h"

#include <optional>
#include <utility>
#include <vector>

#include "os/paths.h"
#include "os/traits.h"

namespace files {

namespace {

// As many links as the kernel follows in one path before it gives up.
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
bool OthersMayWrite(const os::FileInfo& folder) {
  const std::uint32_t self = os::calls.effectiveUserId();
  const bool foreignOwner = folder.owner != self && folder.owner != 0;
  return (foreignOwner && (folder.mode & 0200) != 0) || (folder.mode & 0022) != 0;
}

// The kernel's rule for protected links in sticky folders, here for every folder: another user
// who may write the game folder could swap the configuration file for a link to any file of
// the person saving.
os::Result<> MayFollow(os::Handle folder, const os::FileInfo& link) {
  const std::uint32_t self = os::calls.effectiveUserId();
  if (link.owner == self || link.owner == 0) return {};
  const os::Result<os::FileInfo> info = os::calls.infoOf(folder);
  if (!info) return info.failure();
  if (OthersMayWrite(*info)) return os::Failure{0, info->call};
  return {};
}

// The path is kept where a folder is no handle: the file is opened by it.
Target TargetIn(OwnedHandle folder, std::string_view folderPath, std::string base,
                std::string_view path) {
  Target target;
  target.folder = {folder.get(), std::string(folderPath)};
  target.own = std::move(folder);
  target.base = std::move(base);
  if (!os::kSystem.foldersHeldOpen) target.path = std::string(path);
  return target;
}

// The folder of a path in one call, for reading, where no link is on the way to it; nothing
// where that fails for any reason, and the walk then finds it or the reason.
std::optional<Target> FolderWithoutLinks(std::string_view path) {
  const auto [folder, name] = os::SplitPath(path);
  const std::string base(name);
  if (base.empty() || base == "." || base == "..") return std::nullopt;
  const os::Result<os::Handle> opened =
      os::calls.openFolderWithoutLinks(folder.empty() ? std::string(".") : std::string(folder));
  if (!opened) return std::nullopt;
  Target target = TargetIn(OwnedHandle(*opened), folder, base, path);
  target.readable = true;
  target.baseMayBeLink = true;
  return target;
}

// The walk's folder is only reached, which reaches a folder that may not be read; it is
// opened for reading too where it can be.
Target Readable(Target target) {
  if (os::Result<os::Handle> opened = os::calls.openFolderIn(target.folder, ".")) {
    target.own.reset(*opened);
    target.folder.handle = *opened;
    target.readable = true;
  }
  return target;
}

os::Result<Target> Walk(std::string_view path) {
  std::vector<std::string> names;
  PushNames(path, names);
  const bool absolute = !path.empty() && path[0] == '/';
  os::Result<os::Handle> start = os::calls.reachIn(os::kNoHandle, absolute ? "/" : ".");
  if (!start) return start.failure();
  OwnedHandle folder(*start);
  int links = 0;
  while (!names.empty()) {
    const std::string name = std::move(names.back());
    names.pop_back();
    const os::Result<os::Handle> reached = os::calls.reachIn(folder.get(), name);
    if (!reached) {
      if (Is(reached.failure(), os::Cause::NotFound) && names.empty()) {
        return Readable(TargetIn(std::move(folder), os::FolderOf(path), name, path));
      }
      return reached.failure();
    }
    OwnedHandle entry(*reached);
    const os::Result<os::FileInfo> info = os::calls.infoOf(entry.get());
    if (!info) return info.failure();
    if (info->kind == os::FileKind::Link) {
      if (const os::Result<> refused = MayFollow(folder.get(), *info); !refused) {
        return refused.failure();
      }
      const os::Result<os::Link> link = os::calls.linkText(entry.get());
      if (!link) return link.failure();
      if (++links > kMaxLinks) return os::Failure{os::CodeOf(os::Cause::Loop), link->call};
      if (!link->text.empty() && link->text[0] == '/') {
        start = os::calls.reachIn(os::kNoHandle, "/");
        if (!start) return start.failure();
        folder.reset(*start);
      }
      PushNames(link->text, names);
      continue;
    }
    if (names.empty()) return Readable(TargetIn(std::move(folder), os::FolderOf(path), name, path));
    if (info->kind != os::FileKind::Folder) {
      return os::Failure{os::CodeOf(os::Cause::NotAFolder), info->call};
    }
    folder = std::move(entry);
  }
  // The path is empty or only slashes: it names a folder, not a file.
  const os::Result<os::FileInfo> info = os::calls.infoOf(folder.get());
  return os::Failure{os::CodeOf(os::Cause::IsFolder), info ? info->call : info.failure().call};
}

}  // namespace

os::Result<Target> FindTarget(std::string_view path) {
  if (!os::kSystem.foldersHeldOpen) {
    const auto [folder, name] = os::SplitPath(path);
    return TargetIn(OwnedHandle(), folder, std::string(name), path);
  }
  if (std::optional<Target> found = FolderWithoutLinks(path)) return std::move(*found);
  return Walk(path);
}

os::Result<Target> FindTargetByWalk(std::string_view path) {
  if (!os::kSystem.foldersHeldOpen) return FindTarget(path);
  return Walk(path);
}

ReadableFolder FolderForReading(const Target& target) {
  if (target.readable || !os::kSystem.foldersHeldOpen) return {OwnedHandle(), target.folder};
  // A folder only reached can be neither listed nor synced.
  os::Result<os::Handle> opened = os::calls.openFolderIn(target.folder, ".");
  if (!opened) return {OwnedHandle(), os::Folder{os::kNoHandle, target.folder.path}};
  return {OwnedHandle(*opened), os::Folder{*opened, target.folder.path}};
}

os::Result<os::Handle> OpenTarget(const Target& target, const os::OpenMode& mode) {
  if (os::kSystem.foldersHeldOpen) return os::calls.openIn(target.folder, target.base, mode);
  return os::calls.openNamed(target.path, mode);
}

os::Result<> NameStillRefersTo(const Target& target, const os::FileId& id) {
  const os::Result<os::FileInfo> now = os::calls.infoIn(target.folder, target.base);
  if (!now) return now.failure();
  if (now->id != id) return os::Failure{0, now->call};
  return {};
}

}  // namespace files
