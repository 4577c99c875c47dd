// The files a save on POSIX makes beside its target (named by side_file_names.h), and which of
// them a killed save left.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

#include "files/posix/io.h"
#include "files/side_file_names.h"

namespace files::posix {

// A side file a save makes in the target's folder: created empty and locked; closed, and
// removed unless disowned, when this object goes.
class SideFile {
 public:
  SideFile() = default;
  SideFile(const SideFile&) = delete;
  SideFile& operator=(const SideFile&) = delete;
  ~SideFile() { Remove(); }

  // With the permission bits `mode`, less the umask's.
  Step Create(const Target& target, SideKind kind, mode_t mode = 0600);
  // Creates the file `name`, or empties the one of that name: in the player's state folder,
  // which no other user can enter and whose lock keeps other windows out, a name of the file's
  // id is this save's alone.
  Step CreateNamed(const Target& target, std::string name);
  int fd() const { return fd_.get(); }
  const std::string& name() const { return name_; }
  // Gives it the name of the other kind, with the same letters.
  Step Rename(SideKind kind);
  // Gives it the name `name`, in the same folder.
  Step RenameTo(std::string name);
  // Closes the file, reporting a failure: the last chance to learn that a write failed.
  Step Close();
  // Removes the file now, reporting a failure, and closes it.
  Step Unlink();
  // Closes and removes the file, if it is still this save's.
  void Remove();
  // It is no longer this save's to remove: renamed over the target, or kept.
  void Disown() { name_.clear(); }

 private:
  const Target* target_ = nullptr;
  std::string name_;  // in the target's folder; empty once there is nothing to remove
  Descriptor fd_;
};

// Calls `found` with each side file of either kind in the target's folder that a killed save
// left; the descriptor is open for reading and holds the lock while `found` runs.
void ForEachLeftover(
    const Target& target,
    const std::function<void(const std::string& name, SideKind kind, int fd)>& found);

// Gives the file `name` in the target's folder, where there is one, a side file's name of the
// kept kind: there it is kept, and no longer looked at.
Step MoveAside(const Target& target, const std::string& name);

// Removes the temporary files of `target` among them.
void RemoveTemporaries(const Target& target);

}  // namespace files::posix
