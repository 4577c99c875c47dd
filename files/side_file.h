// The files a save makes beside its target or in the state folder (named by side_file_names.h),
// and which of them a killed save left.
#pragma once

#include <array>
#include <string>

#include "files/handle.h"
#include "files/side_file_names.h"
#include "files/target.h"
#include "os/calls.h"

namespace files {

// Bytes for a side file's name that no other save is likely to draw.
std::array<unsigned char, kSideFileLetters> RandomBytes();

// A side file a save makes in a folder: created empty and held (locked, or opened without
// sharing); closed, and removed unless disowned, when this object goes.
class SideFile {
 public:
  SideFile() = default;
  SideFile(const SideFile&) = delete;
  SideFile& operator=(const SideFile&) = delete;
  ~SideFile() { Remove(); }

  // A name of its kind for `base`, of letters no other has, made in `folder` with `mode`.
  os::Result<> Create(const os::Folder& folder, std::string_view base, SideKind kind,
                      os::OpenMode mode);
  // Creates the file `name`, or empties the one of that name: in the player's state folder,
  // which no other user can enter and where no other window is at work on the same file, a
  // name of the file's id is this save's alone.
  os::Result<> CreateNamed(const os::Folder& folder, std::string name);
  os::Handle handle() const { return handle_.get(); }
  const std::string& name() const { return name_; }
  // Gives it the name `name`, in the same folder, where nothing has that name.
  os::Result<> RenameTo(std::string name);
  // Closes the file, reporting a failure: the last chance to learn that a write failed.
  os::Result<> Close() { return handle_.Close(); }
  // Removes the file now, reporting a failure, and closes it.
  os::Result<> Unlink();
  // Closes and removes the file, if it is still this save's.
  void Remove();
  // It is no longer this save's to remove: renamed over the target, or kept.
  void Disown() { name_.clear(); }

 private:
  const os::Folder* folder_ = nullptr;
  std::string name_;  // empty once there is nothing to remove
  OwnedHandle handle_;
};

// Renames `from` to `to` in the folder where nothing has the name `to`; fails as Exists where
// something has it.
os::Result<> RenameNotReplacing(const os::Folder& folder, const std::string& from,
                                const std::string& to);

// Gives the file `name` in the folder, where there is one, a side file's name of `base` of the
// kept kind: there it is kept, and no longer looked at.
os::Result<> MoveAside(const os::Folder& folder, std::string_view base, const std::string& name);

// Removes the temporary files that killed saves of the target left beside it, and nothing
// else: not a file a save at work in another window holds, not a kept copy of the old bytes,
// not the player's files of a like name.
void RemoveTemporaries(const Target& target);

}  // namespace files
