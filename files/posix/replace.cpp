#include "files/posix/replace.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/posix/identity.h"

namespace files::posix {

// With the old file's permission bits, which the umask mostly leaves as they are: then no call
// sets them again (TakeIdentity). The new file holds what the old one may show to the same
// people.
Step Replace::Create() {
  return new_.Create(file_.target, SideKind::Temporary, file_.opened.st_mode & 0777);
}

bool Replace::TakeIdentity() {
  return posix::TakeIdentity(new_.fd(), file_.file.get(), file_.opened);
}

Step Replace::Write(std::string_view bytes) { return WriteAllAt(new_.fd(), bytes, 0); }

Step Replace::Flush() {
  if (::fsync(new_.fd()) != 0) return Failed("fsync");
  return new_.Close();
}

Step Replace::Confirm() { return NameStillRefersTo(file_.target, file_.opened); }

// The new file and the old one swap names in one step, where the file system can: then the
// file that leaves the name is known to be the one that was opened, with no moment between
// the test and the swap, and where it is another file, whatever someone put there since
// Confirm, the two swap back and nothing is written. Elsewhere a plain rename, which takes the
// name itself, never what a link there points to: the new file takes the place of what was
// put there.
Step Replace::Commit() {
  const int folder = file_.target.folder.get();
  const char* base = file_.target.base.c_str();
  if (::renameat2(folder, new_.name().c_str(), folder, base, RENAME_EXCHANGE) == 0) {
    struct stat old {};
    Step refused;
    if (::fstatat(folder, new_.name().c_str(), &old, AT_SYMLINK_NOFOLLOW) != 0) {
      refused = Failed("fstatat");
    } else if (!SameFile(old, file_.opened)) {
      refused = CallFailure{0, "fstatat"};
    }
    if (refused) {
      if (::renameat2(folder, new_.name().c_str(), folder, base, RENAME_EXCHANGE) != 0) {
        new_.Disown();  // what is beside the file now is not the save's to remove
      }
      return refused;
    }
    // Should this fail, the old file stays under the name of a temporary file, a leftover.
    ::unlinkat(folder, new_.name().c_str(), 0);
  } else if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) {
    if (::renameat(folder, new_.name().c_str(), folder, base) != 0) return Failed("renameat");
  } else {
    return Failed("renameat2");
  }
  new_.Disown();
  SyncFolder(file_.target);
  return std::nullopt;
}

}  // namespace files::posix
