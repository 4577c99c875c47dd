// The player's own folder of Tagsmith's state on POSIX, $XDG_STATE_HOME/tagsmith (by default
// ~/.local/state/tagsmith): no other user may write it, so nothing in it can have been planted
// or taken by another. It holds the lock that keeps two Tagsmith windows off one file, and the
// kept copy of a file while it is written in place, each named by the file's id.
#pragma once

#include <sys/stat.h>

#include <string>
#include <variant>

#include "files/posix/io.h"

namespace files::posix {

// Opens the folder for reading, making what is missing of it (mode 0700) where `make` says so.
// Fails where it is missing or cannot be made, or is not this user's alone (another user may write
// it).
std::variant<Descriptor, CallFailure> OpenStateFolder(bool make);

// The name of what belongs to the file `st` describes, in that folder: its device and inode.
std::string StateKey(const struct stat& st);

// The lock of one file, held while a load or a save works on it: a file of this user's own,
// mode 0600, in the state folder, which no other user can open and so none can hold.
class FileLock {
 public:
  FileLock() = default;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  // The lock file goes with the lock, so that none is left: whoever waits for it finds, once it
  // has it, that it has gone, and takes the lock anew.
  ~FileLock();

  enum class Outcome { Taken, Held, NoLocks };
  // Takes the lock of the file `st` describes, without waiting: Held while another has it,
  // NoLocks where the state folder's file system has none. Fails where the lock file cannot be
  // made.
  std::variant<Outcome, CallFailure> TryTake(int stateFolder, const struct stat& st);

 private:
  int stateFolder_ = -1;
  std::string name_;
  Descriptor fd_;
};

}  // namespace files::posix
