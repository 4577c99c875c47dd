// What both ways of writing a file on POSIX work with: the file they write, descriptors, and
// the calls they share.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "files/call_failure.h"

namespace files::posix {

// The file a save writes: a symbolic link already followed to it.
struct Target {
  std::string path;
  std::string directory;  // the folder it is in, where a save makes its side files
  std::string base;       // its name in that folder
};

// The call that has just failed, with errno as it left it.
CallFailure Failed(std::string_view call);

// Closes a descriptor on every path out of a function; close errors that matter are checked
// where they matter (after writing).
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { reset(); }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }
  void reset(int fd = -1);

 private:
  int fd_;
};

// A file a save makes beside its target, under a name of side_files_posix.h: closed and
// removed when this object goes, unless disowned first.
class SideFile {
 public:
  SideFile() = default;
  SideFile(const SideFile&) = delete;
  SideFile& operator=(const SideFile&) = delete;
  ~SideFile() { Remove(); }

  // Creates the file, empty, in the target's folder; `pattern` ends in mkostemp's XXXXXX.
  Step Create(const Target& target, std::string_view pattern);
  int fd() const { return fd_.get(); }
  const std::string& path() const { return path_; }
  // Closes the file, reporting a failure: the last chance to learn that a write failed.
  Step Close();
  // Closes and removes the file now.
  void Remove();
  // It is no longer this save's to remove: renamed over the target, or kept.
  void Disown() { path_.clear(); }

 private:
  std::string path_;  // empty once there is nothing to remove
  Descriptor fd_;
};

Step WriteAll(int fd, std::string_view bytes);

// Copies all of `from` over `to`, from the start of each, and cuts `to` where it ends.
Step CopyContent(int from, int to);

// Makes sure a new or renamed entry of the folder reaches the disk; not every file system can
// sync a folder, and the file is already in place, so a failure here is not reported.
void SyncDirectory(const std::string& directory);

}  // namespace files::posix
