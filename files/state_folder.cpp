#include "files/state_folder.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "os/paths.h"
#include "os/traits.h"

namespace files {

namespace {

// Where the system keeps a user's state: the folder a variable names, else one below the home
// that another names. The XDG folders may be missing, and are made (as their rules say) for
// the user alone; the application data folder is the system's, and only ours is made in it.
struct StatePlace {
  const char* variable;
  const char* home;
  std::string_view belowHome;
  std::string_view ours;
  bool absoluteOnly;  // a relative value is to be ignored (XDG)
  bool makeParents;
};

constexpr StatePlace kXdgState{"XDG_STATE_HOME", "HOME", ".local/state", "tagsmith", true, true};
constexpr StatePlace kAppDataState{
    "LOCALAPPDATA", "USERPROFILE", "Local Settings\\Application Data", "Tagsmith", false, false};

constexpr const StatePlace& kPlace =
    os::kSystem.userFolders == os::UserFolders::Xdg ? kXdgState : kAppDataState;

// The variable's value, where it may be used: set, not empty, and absolute where it must be.
std::optional<std::string> Usable(const char* variable) {
  std::optional<std::string> value = os::calls.variable(variable).ValueOrNone();
  if (value && kPlace.absoluteOnly && !value->starts_with('/')) return std::nullopt;
  return value;
}

// Where neither variable is of use, the failure names the home's. Made at every opening: in
// one piece.
os::Result<std::string> StatePath() {
  std::optional<std::string> path = Usable(kPlace.variable);
  if (!path) {
    path = Usable(kPlace.home);
    if (!path) return os::Failure{os::CodeOf(os::Cause::NotFound), kPlace.home};
    path->reserve(path->size() + kPlace.belowHome.size() + kPlace.ours.size() + 2);
    os::AppendPath(*path, os::NativePath(kPlace.belowHome));
  }
  os::AppendPath(*path, kPlace.ours);
  return std::move(*path);
}

// The folder as opened last, kept open for the openings after it: the look that it is there and
// the player's alone is made once. Only for the process that opened it and only for the same
// path (the variables may change).
struct KeptFolder {
  std::string path;
  os::FileId id;
  OwnedHandle folder;
};

// A child of a fork opens its own: the handle it inherits shares its parent's lock.
void ForgetInChild();

KeptFolder& Kept() {
  static KeptFolder kept;
  static const bool forgotten = [] {
    os::calls.atFork(ForgetInChild);
    return true;
  }();
  (void)forgotten;
  return kept;
}

void ForgetInChild() { (void)Kept().folder.release(); }

// The state folder is the player's alone: another user who may write it could take its locks.
os::Result<os::FileId> Checked(os::Handle folder) {
  const os::Result<os::FileInfo> info = os::calls.infoOf(folder);
  if (!info) return info.failure();
  if (info->owner != os::calls.effectiveUserId() || (info->mode & 0022) != 0) {
    return os::Failure{0, info->call};
  }
  return info->id;
}

// Opens it anew, and makes what is missing of it where `make` says so, each folder made brought
// to disk, so that what is kept in it is not lost.
os::Result<OwnedHandle> OpenAnew(const std::string& path, bool make) {
  // The folder is opened in one call, which resolves the path as the walk below does; the walk
  // makes what is missing, where something is to be made.
  os::Result<os::Handle> opened = os::calls.openFolder(path);
  if (opened || !make) {
    if (!opened) return opened.failure();
    return OwnedHandle(*opened);
  }
  opened = os::calls.openFolder("/");
  if (!opened) return opened.failure();
  OwnedHandle folder(*opened);
  for (std::size_t at = 0; at < path.size();) {
    std::size_t end = path.find('/', at);
    if (end == std::string::npos) end = path.size();
    if (end > at) {
      const std::string name = path.substr(at, end - at);
      const os::Folder in{folder.get(), {}};
      if (const os::Result<> made = os::calls.makeFolderIn(in, name)) {
        SyncFolder(in);
      } else if (!Is(made.failure(), os::Cause::Exists)) {
        return made.failure();
      }
      opened = os::calls.openFolderIn(in, name);
      if (!opened) return opened.failure();
      folder.reset(*opened);
    }
    at = end + 1;
  }
  return folder;
}

// Where folders are held open: the kept one, or one opened anew and kept.
os::Result<os::Folder> OpenHeld(std::string path, bool make) {
  KeptFolder& kept = Kept();
  if (kept.folder.valid() && kept.path == path) {
    // A save keeps a write's journal there: it looks that the path still leads to the folder
    // kept, which the player may have removed meanwhile. A load keeps nothing in it.
    if (!make) return os::Folder{kept.folder.get(), std::move(path)};
    const os::Result<os::FileInfo> named = os::calls.infoNamed(path);
    if (named && named->id == kept.id) return os::Folder{kept.folder.get(), std::move(path)};
  }
  os::Result<OwnedHandle> opened = OpenAnew(path, make);
  if (!opened) return opened.failure();
  const os::Result<os::FileId> id = Checked(opened->get());
  if (!id) return id.failure();
  kept.path = std::move(path);
  kept.id = *id;
  kept.folder = std::move(*opened);
  return os::Folder{kept.folder.get(), kept.path};
}

// Where a folder is its path: made where it is to be and is missing.
os::Result<os::Folder> Named(std::string path, bool make) {
  if (make) {
    const os::Result<os::FileInfo> info = os::calls.infoNamed(path);
    if (!info) {
      const os::Folder parent{os::kNoHandle, std::string(os::FolderOf(path))};
      const os::Result<> made = os::calls.makeFolderIn(parent, std::string(os::NameOf(path)));
      if (!made) return made.failure();
    } else if (info->kind != os::FileKind::Folder) {
      return os::Failure{0, info->call};
    }
  }
  return os::Folder{os::kNoHandle, std::move(path)};
}

}  // namespace

os::Result<os::Folder> OpenStateFolder(bool make) {
  os::Result<std::string> path = StatePath();
  if (!path) return path.failure();
  if (os::kSystem.foldersHeldOpen) return OpenHeld(std::move(*path), make);
  return Named(std::move(*path), make);
}

void ForgetStateFolder() {
  if (!os::kSystem.foldersHeldOpen) return;  // nothing is kept
  KeptFolder& kept = Kept();
  // What the process held is gone with it; a handle of the same number is another's now
  // where the program that held it was ended in the same process.
  if (kept.folder.valid()) {
    const os::Result<os::FileInfo> info = os::calls.infoOf(kept.folder.get());
    if (!info || info->id != kept.id) (void)kept.folder.release();
  }
  kept = KeptFolder{};
}

os::Result<LockTaken> TakeLock(const os::Folder& state, int attempts) {
  if (os::kSystem.exclusiveOpenings || state.handle == os::kNoHandle) return LockTaken{Lock::None};
  const os::Result<> taken =
      TryWhileHeld([&state] { return os::calls.lock(state.handle); }, false, attempts);
  if (taken) return LockTaken{Lock::Taken};
  if (Is(taken.failure(), os::Cause::Held)) return LockTaken{Lock::HeldElsewhere, taken.failure()};
  if (Is(taken.failure(), os::Cause::NotSupported)) return LockTaken{Lock::None};
  return taken.failure();
}

}  // namespace files
