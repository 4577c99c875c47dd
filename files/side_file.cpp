#include "files/side_file.h"

#include <string_view>
#include <utility>

#include "files/leftovers.h"
#include "os/traits.h"

namespace files {

namespace {

// Tries of another name where one is taken: twelve random letters are hardly ever.
constexpr int kNameTries = 100;

}  // namespace

// The system's random source where the program may call it. Elsewhere, or should it fail, the
// clock, the process id and a count of the names drawn do, for a name that is created
// exclusively anyway: a name taken only costs a try.
std::array<unsigned char, kSideFileLetters> RandomBytes() {
  std::array<unsigned char, kSideFileLetters> random{};
  if (os::calls.randomBytes(random.data(), random.size())) return random;
  static unsigned long long drawn = 0;
  unsigned long long mix = os::calls.clock() ^
                           static_cast<unsigned long long>(os::calls.processId()) << 32 ^
                           (++drawn * 0x9E3779B97F4A7C15ULL);
  for (unsigned char& c : random) {
    mix ^= mix >> 29;
    mix *= 0xBF58476D1CE4E5B9ULL;
    mix ^= mix >> 32;
    c = static_cast<unsigned char>(mix);
  }
  return random;
}

os::Result<> SideFile::Create(const os::Folder& folder, std::string_view base, SideKind kind,
                              os::OpenMode mode) {
  folder_ = &folder;
  mode.access = os::OpenMode::Access::ReadWrite;
  mode.create = os::OpenMode::Create::New;
  mode.ownLink = true;
  for (int tries = 0;; ++tries) {
    std::string name = SideFileName(base, kind, RandomBytes());
    const os::Result<os::Handle> opened = os::calls.openIn(folder, name, mode);
    if (!opened) {
      if (Is(opened.failure(), os::Cause::Exists) && tries < kNameTries) continue;
      return opened.failure();
    }
    handle_.reset(*opened);
    name_ = std::move(name);
    // Locked at once: until then another save's sweep could take it for a leftover. Where
    // openings shut others out, this one does.
    if (os::kSystem.exclusiveOpenings) return {};
    const os::Result<> locked = os::calls.lock(handle_.get());
    if (locked || !Is(locked.failure(), os::Cause::Held)) return {};
    // A sweep has it and removes it: another name.
    handle_.reset();
    name_.clear();
  }
}

os::Result<> SideFile::CreateNamed(const os::Folder& folder, std::string name) {
  folder_ = &folder;
  os::OpenMode mode;
  mode.access = os::OpenMode::Access::ReadWrite;
  mode.create = os::OpenMode::Create::Emptied;
  mode.ownLink = true;
  const os::Result<os::Handle> opened = os::calls.openIn(folder, name, mode);
  if (!opened) return opened.failure();
  handle_.reset(*opened);
  name_ = std::move(name);
  return {};
}

os::Result<> SideFile::RenameTo(std::string name) {
  if (const os::Result<> renamed = RenameNotReplacing(*folder_, name_, name); !renamed) {
    return renamed;
  }
  name_ = std::move(name);
  return {};
}

// Closed first: a file held open without sharing cannot be removed.
os::Result<> SideFile::Unlink() {
  handle_.reset();
  const os::Result<> removed = os::calls.removeIn(*folder_, name_);
  if (!removed) return removed;
  name_.clear();
  return {};
}

void SideFile::Remove() {
  handle_.reset();
  if (!name_.empty()) (void)os::calls.removeIn(*folder_, name_);
  name_.clear();
}

os::Result<> RenameNotReplacing(const os::Folder& folder, const std::string& from,
                                const std::string& to) {
  const os::Result<> renamed = os::calls.renameIn(folder, from, to, os::Rename::NotReplacing);
  if (renamed || !Is(renamed.failure(), os::Cause::NotSupported)) return renamed;
  // A file system that cannot refuse a taken name in the rename itself: looked at first. In
  // the folders a save renames in, no other window renames while this one is at work.
  const os::Result<os::FileInfo> there = os::calls.infoIn(folder, to);
  if (there) return os::Failure{os::CodeOf(os::Cause::Exists), there->call};
  if (!Is(there.failure(), os::Cause::NotFound)) return there.failure();
  return os::calls.renameIn(folder, from, to, os::Rename::Replacing);
}

os::Result<> MoveAside(const os::Folder& folder, std::string_view base, const std::string& name) {
  for (int tries = 0;; ++tries) {
    // Twelve random letters: no earlier copy set aside has them, and where one has, others.
    const os::Result<> moved =
        RenameNotReplacing(folder, name, SideFileName(base, SideKind::KeptCopy, RandomBytes()));
    if (moved || Is(moved.failure(), os::Cause::NotFound)) return {};
    if (!Is(moved.failure(), os::Cause::Exists) || tries == kNameTries) return moved;
  }
}

// Whoever makes a side file holds it (its lock, or an opening that shares nothing) until it is
// gone or done with: so one that is a plain file of this user with one name and that no one
// holds was left by a killed save (SIGKILL, a power cut), never by a save still at work in
// another window.
void RemoveTemporaries(const Target& target) {
  const ReadableFolder readable = FolderForReading(target);
  if (os::kSystem.foldersHeldOpen && readable.folder.handle == os::kNoHandle) return;
  const std::string prefix = SideFilesPrefix(target.base);
  // Each name is judged as the listing finds it: the system lists on where names are removed.
  const auto judge = [](void* context, std::string_view found) {
    const Target& in = **static_cast<const Target**>(context);
    if (!IsSideFileName(found, in.base, SideKind::Temporary)) return;
    const std::string name(found);
    os::OpenMode mode;
    mode.ownLink = true;
    const os::Result<os::Handle> opened = os::calls.openIn(in.folder, name, mode);
    if (!opened) return;  // held open by a save at work, where openings shut others out
    OwnedHandle file(*opened);
    const os::Result<os::FileInfo> info = os::calls.infoOf(file.get());
    if (!info || info->kind != os::FileKind::Regular || info->links != 1) return;
    if (os::kSystem.filesHaveOwners && info->owner != os::calls.effectiveUserId()) return;
    // A save at work, or no locks to tell.
    if (!os::kSystem.exclusiveOpenings && !os::calls.lock(file.get())) return;
    file.reset();
    (void)os::calls.removeIn(in.folder, name);
  };
  const Target* in = &target;
  (void)os::calls.listNamesIn(readable.folder, prefix, target.listed, judge, &in);
  target.listed = readable.folder.handle == target.folder.handle;
}

void RemoveLeftovers(std::string_view path) {
  if (const os::Result<Target> found = FindTarget(path)) RemoveTemporaries(*found);
}

}  // namespace files
