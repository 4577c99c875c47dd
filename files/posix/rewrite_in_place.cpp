#include "files/posix/rewrite_in_place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace files::posix {

RewriteInPlace::~RewriteInPlace() {
  if (!committed_ && touched_ && copy_.PutBack(file_.file.get())) copy_.Keep();
}

Step RewriteInPlace::Begin(std::string_view bytes) {
  if (file_.state.folder.get() < 0) {
    return file_.noStateFolder ? *file_.noStateFolder : CallFailure{ENOENT, "openat"};
  }
  if (Step failed = copy_.Make(file_.state, file_.file.get(), file_.opened, bytes)) return failed;
  return Confirm();
}

Step RewriteInPlace::Write(std::string_view bytes) {
  // Set before the first byte goes out: a write that fails partway may already have changed the
  // file, and the destructor must then restore it.
  touched_ = true;
  if (Step failed = WriteAllAt(file_.file.get(), bytes, 0)) return failed;
  if (::ftruncate(file_.file.get(), static_cast<off_t>(bytes.size())) != 0) {
    return Failed("ftruncate");
  }
  return std::nullopt;
}

Step RewriteInPlace::Flush() {
  if (::fsync(file_.file.get()) != 0) return Failed("fsync");
  return std::nullopt;
}

Step RewriteInPlace::Confirm() { return NameStillRefersTo(file_.target, file_.opened); }

Step RewriteInPlace::Commit() {
  // Where the removal fails, committed_ stays false, so the destructor still puts the old bytes
  // back, in keeping with the failure returned.
  if (Step failed = copy_.Remove()) return failed;
  committed_ = true;
  SyncFolder(file_.state);
  return std::nullopt;
}

std::variant<bool, CallFailure> UndoKilledSaves(const OpenedFile::System& file, bool forSaving) {
  RemoveTemporaries(file.target);
  if (file.state.folder.get() < 0) return false;
  const int state = file.state.folder.get();
  // A copy being made when its save was killed: the file was not yet touched, and the copy is of
  // no use. A load leaves it to the next save, a call fewer at every start.
  if (forSaving) ::unlinkat(state, StateFileName(file.state.base, SideKind::Temporary).c_str(), 0);
  // One name per file: one look finds that there is none, as there mostly is.
  const std::string name = StateFileName(file.state.base, SideKind::KeptCopy);
  struct stat st {};
  if (::fstatat(state, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  const Descriptor copy(
      ::openat(state, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (copy.get() < 0 || ::fstat(copy.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
      st.st_uid != ::geteuid() || st.st_nlink != 1) {
    return false;
  }
  KeptCopyRecord record;
  switch (JudgeKeptCopy(copy.get(), file.file.get(), file.opened, record)) {
    case KeptCopyVerdict::NotThisWrites:
      return false;
    case KeptCopyVerdict::Completed:
      ::unlinkat(state, name.c_str(), 0);
      SyncFolder(file.state);
      return false;
    case KeptCopyVerdict::PutBack:
      break;
  }
  if (file.notWritable) return *file.notWritable;
  // Writing a journal back is a save too; nothing else an opening does can be left half done.
  [[maybe_unused]] const ProgramKeptAlive keptAlive;
  if (Step failed = PutBack(copy.get(), record, file.file.get())) return *failed;
  if (::unlinkat(state, name.c_str(), 0) != 0) return Failed("unlinkat");
  SyncFolder(file.state);
  return true;
}

}  // namespace files::posix
