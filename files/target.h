// The file a path names, found as the system resolves it, with one rule more where links are
// the system's to follow (os/traits.h): a symbolic link is followed only where no one else
// could have planted it.
#pragma once

#include <string>
#include <string_view>

#include "files/handle.h"
#include "os/calls.h"

namespace files {

// The file a save works on: the folder it is in and its name there. Where folders are held
// open, the folder's one handle serves every call in it (links on its path already followed):
// the name's opening, the look for leftovers and the folder's sync.
struct Target {
  OwnedHandle own;  // the folder's handle, where it is held open
  os::Folder folder;
  std::string base;
  std::string path;  // as the program names it, where the folder is no handle
  // The folder is open for reading (else it is only reached, where it may not be read): it can
  // be listed and synced itself.
  bool readable = false;
  // The folder was found without a look at the name: should that be a link, it is still to
  // follow, by the walk of the whole path.
  bool baseMayBeLink = false;
  // Listed once already: the next listing starts over.
  mutable bool listed = false;
};

// The folder of the file that `path` names, every link on the way followed, and the file's name
// in it, whatever that is. A link of another user in a folder others may write refuses the
// path, as by its look with code 0. Where no link is in the way the folder is opened at once,
// and the name is not looked at (baseMayBeLink): the caller opens it without following a link,
// and where it is one, walks the path with FindTargetByWalk.
os::Result<Target> FindTarget(std::string_view path);

// The same, one name at a time, each link on the way followed by the rule above: for a name
// that FindTarget found without a look, and that is a link (only where folders are held open).
os::Result<Target> FindTargetByWalk(std::string_view path);

// The folder's handle for reading, its own where the target's may not be read.
struct ReadableFolder {
  OwnedHandle own;
  os::Folder folder;
};
ReadableFolder FolderForReading(const Target& target);

// Opens the target's file: in its folder where folders are held open, else by its path.
os::Result<os::Handle> OpenTarget(const Target& target, const os::OpenMode& mode);

// Fails, as the look that told it with code 0, unless the target's name still refers to the
// file `id` names.
os::Result<> NameStillRefersTo(const Target& target, const os::FileId& id);

}  // namespace files
