#include "files/replace.h"

#include "files/identity.h"
#include "os/traits.h"

namespace files {

// With the old file's permission bits, which the umask mostly leaves as they are: then no call
// sets them again (TakeIdentity). The new file holds what the old one may show to the same
// people, and takes its attributes.
os::Result<> Replace::Create() {
  os::OpenMode mode;
  mode.permissions = file_.opened.mode & 0777;
  mode.attributes = file_.opened.attributes;
  return new_.Create(file_.target.folder, file_.target.base, SideKind::Temporary, mode);
}

bool Replace::TakeIdentity() {
  return files::TakeIdentity(new_.handle(), file_.file.get(), file_.opened);
}

os::Result<> Replace::Write(std::string_view bytes) { return WriteAll(new_.handle(), bytes, 0); }

os::Result<> Replace::Flush() {
  if (const os::Result<> flushed = os::calls.flush(new_.handle()); !flushed) return flushed;
  return new_.Close();
}

os::Result<> Replace::Confirm() { return NameStillRefersTo(file_.target, file_.opened.id); }

// The new file and the old one swap names in one step, where the file system can: then the
// file that leaves the name is known to be the one that was opened, with no moment between
// the look and the swap, and where it is another file, whatever someone put there since
// Confirm, the two swap back and nothing is written. Elsewhere a plain rename, which takes the
// name itself, never what a link there points to: the new file takes the place of what was
// put there (and so where names do not swap, os/traits.h). A file another holds open a moment
// refuses the rename, where openings shut others out: it is waited for.
os::Result<> Replace::Commit() {
  const os::Folder& folder = file_.target.folder;
  const std::string& base = file_.target.base;
  const os::Result<> swapped =
      os::kSystem.namesSwap ? os::calls.renameIn(folder, new_.name(), base, os::Rename::Exchanging)
                            : os::Result<>(os::Failure{os::kNotSupported, {}});
  if (swapped) {
    const os::Result<os::FileInfo> left = os::calls.infoIn(folder, new_.name());
    os::Result<> refused;
    if (!left) {
      refused = left.failure();
    } else if (left->id != file_.opened.id) {
      refused = os::Failure{0, left->call};
    }
    if (!refused) {
      if (!os::calls.renameIn(folder, new_.name(), base, os::Rename::Exchanging)) {
        new_.Disown();  // what is beside the file now is not the save's to remove
      }
      return refused;
    }
    // Should this fail, the old file stays under the name of a temporary file, a leftover.
    (void)os::calls.removeIn(folder, new_.name());
  } else if (Is(swapped.failure(), os::Cause::NotSupported)) {
    const os::Result<> renamed = TryWhileHeld(
        [&] { return os::calls.renameIn(folder, new_.name(), base, os::Rename::Replacing); },
        os::kSystem.exclusiveOpenings);
    if (!renamed) return renamed;
  } else {
    return swapped;
  }
  new_.Disown();
  SyncFolder(folder);
  return {};
}

}  // namespace files
