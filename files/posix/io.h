// What both ways of writing a file on POSIX work with: the file they write, descriptors, and
// the calls they share. Every call names its file relative to the descriptor of the folder
// that holds it, so that a link swapped in along the path meanwhile changes nothing.
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>
#include <utility>

#include "files/call_failure.h"

namespace files::posix {

// The call that has just failed, with errno as it left it.
CallFailure Failed(std::string_view call);

// Closes a descriptor on every path out of a function; close errors that matter are checked
// where they matter (after writing).
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  // One that another keeps open: it is used, never closed, through this one.
  static Descriptor Borrowed(int fd) {
    Descriptor borrowed(fd);
    borrowed.owned_ = false;
    return borrowed;
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor(Descriptor&& other) noexcept : owned_(other.owned_), fd_(other.release()) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    const bool owned = other.owned_;
    reset(other.release());
    owned_ = owned;
    return *this;
  }
  ~Descriptor() { reset(); }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }
  void reset(int fd = -1);

 private:
  bool owned_ = true;
  int fd_;
};

// The file a save works on: the folder it is in (links already followed) and its name there.
// The folder's one descriptor serves every call in it: the name's opening, the look for
// leftovers and the folder's sync.
struct Target {
  Descriptor folder;
  std::string base;
  // The folder is open for reading (else O_PATH, where it may not be read): it can be listed
  // and synced itself.
  bool readable = false;
  // The folder was found without a look at the name: should that be a link, it is still to
  // follow, by the walk of the whole path.
  bool baseMayBeLink = false;
  // Listed once already: the next listing starts over.
  mutable bool listed = false;
};

// The folder's descriptor for reading, and whether it is one of its own to close; -1 where the
// folder cannot be opened for reading.
struct ReadableFolder {
  Descriptor own;
  int fd;
};
ReadableFolder FolderForReading(const Target& target);

// Whether the two are the same file.
inline bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Fails, as the stat call that told it with code 0, unless the name in `target` still refers
// to the file `opened` describes.
Step NameStillRefersTo(const Target& target, const struct stat& opened);

// Writes all of `bytes` at `offset`.
Step WriteAllAt(int fd, std::string_view bytes, off_t offset);

// Copies all of `from` over `to`, from the start of each, and cuts `to` where it ends.
Step CopyContent(int from, int to);

// Makes sure a new, renamed or removed entry of the folder reaches the disk; not every file
// system can sync a folder, and the entry is already what it should be, so a failure here is
// not reported.
void SyncFolder(const Target& target);

}  // namespace files::posix
