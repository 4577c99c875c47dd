/*
 * Saves by filling a new file and renaming it over the target. Flush belongs before Commit: were
 * the name moved first, a power cut could leave it on incomplete bytes.
 */
#include "files/replace_posix.h"

#include <unistd.h>

#include <utility>

#include "files/keep_posix.h"
#include "files/side_files_posix.h"

namespace files::posix {

Replace::Replace(Target target) : target_(std::move(target)) {}

Step Replace::Create() { return new_.Create(target_, ReplacementPattern(target_.base)); }

bool Replace::TakeIdentityOf(const struct stat& old) {
  return TakeIdentity(new_.fd(), target_.path, old);
}

Step Replace::Write(std::string_view bytes) { return WriteAll(new_.fd(), bytes); }

Step Replace::Flush() {
  if (::fsync(new_.fd()) != 0) return Failed("fsync");
  return std::nullopt;
}

Step Replace::Commit() {
  // Closed before the rename, so that a failure reported here leaves the target untouched.
  if (Step failed = new_.Close()) return failed;
  if (::rename(new_.path().c_str(), target_.path.c_str()) != 0) return Failed("rename");
  new_.Disown();
  SyncDirectory(target_.directory);
  return std::nullopt;
}

}  // namespace files::posix
