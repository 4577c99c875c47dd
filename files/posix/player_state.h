// The player's own folder of Tagsmith's state on POSIX, $XDG_STATE_HOME/tagsmith (by default
// ~/.local/state/tagsmith): no other user may write it, so nothing in it can have been planted
// or taken by another. Its own lock keeps two Tagsmith windows apart, and it holds the kept copy
// of a file while it is written in place, named by the file's id.
#pragma once

#include <sys/stat.h>

#include <string>
#include <variant>

#include "files/posix/io.h"

namespace files::posix {

// The folder, open for reading, making what is missing of it (mode 0700) where `make` says so.
// Fails where it is missing or cannot be made, or is not this user's alone (another user may write
// it). It is opened once and kept open for the process: what is returned borrows that descriptor.
std::variant<Descriptor, CallFailure> OpenStateFolder(bool make);

// Lets go of the state folder's lock as it goes; the folder stays open.
class HeldStateLock {
 public:
  HeldStateLock() = default;
  HeldStateLock(const HeldStateLock&) = delete;
  HeldStateLock& operator=(const HeldStateLock&) = delete;
  ~HeldStateLock();
  void Hold(int stateFolder) { folder_ = stateFolder; }

 private:
  int folder_ = -1;
};

// The name of what belongs to the file `st` describes, in that folder: its device and inode.
std::string StateKey(const struct stat& st);

// The lock that keeps two Tagsmith windows of this player apart while a load or a save works:
// the state folder's own, taken on its descriptor (HeldStateLock lets go of it). No other user
// can open the folder, and so none can hold it. One lock for all of the player's files: taken on
// what is there already, it costs one call, where a lock file of each would be made, checked and
// removed at each opening.
enum class StateLock { Taken, Held, NoLocks };
// Takes it without waiting: Held while another window has it, NoLocks where the folder's file
// system has none.
std::variant<StateLock, CallFailure> TryLockStateFolder(int stateFolder);

}  // namespace files::posix
