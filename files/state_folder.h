// The player's own folder of Tagsmith's state: $XDG_STATE_HOME/tagsmith (by default
// ~/.local/state/tagsmith), or %LOCALAPPDATA%\Tagsmith (on Windows XP, which sets no such
// variable, %USERPROFILE%\Local Settings\Application Data\Tagsmith, the same folder's place
// there). No other user may write it, so nothing in it can have been planted or taken by
// another. It holds the kept copy of a file while it is written in place, named by the file's
// id; where locks are taken (os/traits.h), its own lock keeps two Tagsmith windows apart.
#pragma once

#include "files/handle.h"
#include "os/calls.h"

namespace files {

// The folder, making what is missing of it (for its owner alone) where `make` says so. Fails
// where it is missing or cannot be made, or another user may write it. Where folders are held
// open it is opened once and kept open for the process (a child of a fork opens its own): the
// folder returned borrows that handle. To look in without `make`, it is not looked at itself
// where folders are not held open: a folder that is not there shows in the look.
os::Result<os::Folder> OpenStateFolder(bool make);

// For a program started again in the same process (the tests): the folder kept is let go, as
// the system would at the end of the process, and the next opening opens it anew.
void ForgetStateFolder();

// The lock that keeps two Tagsmith windows of this player apart while a load or a save works,
// where the system has locks besides its openings: the state folder's own, taken on its handle.
// No other user can open the folder, and so none can hold it. One lock for all of the player's
// files: taken on what is there already, it costs one call, where a lock file of each would be
// made, checked and removed at each opening.
enum class Lock { Taken, None, HeldElsewhere };
struct LockTaken {
  Lock lock;
  os::Failure held = {0, {}};  // for HeldElsewhere: what the last try gave
};
// Waits for it for `attempts` tries; None where there is no lock to take (no state folder, a
// file system without locks, a system that keeps others out by its openings).
os::Result<LockTaken> TakeLock(const os::Folder& state, int attempts);

// Lets go of the lock as it goes; the folder stays open.
class HeldLock {
 public:
  HeldLock() = default;
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;
  ~HeldLock() {
    if (folder_ != os::kNoHandle) (void)os::calls.unlock(folder_);
  }
  void Hold(os::Handle stateFolder) { folder_ = stateFolder; }

 private:
  os::Handle folder_ = os::kNoHandle;
};

}  // namespace files
