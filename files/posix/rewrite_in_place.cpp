/*
 * Overwrites a file while a journal holds its old bytes, so that a save that stops midway can be
 * undone. Begin has to succeed before Write, and Flush comes before Commit, which drops the
 * journal without syncing the file itself. The destructor undoes a save that failed in this
 * process; UndoKilledSaves does it for one whose process ended, from the journals found in the
 * state folder.
 */
#include "files/posix/rewrite_in_place.h"

#include <unistd.h>

#include <cerrno>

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

std::variant<bool, CallFailure> UndoKilledSaves(const OpenedFile::System& file) {
  RemoveTemporaries(file.target);
  if (file.state.folder.get() < 0) return false;
  const int state = file.state.folder.get();
  bool undid = false;
  std::optional<CallFailure> failure;
  ForEachLeftover(file.state, [&](const std::string& name, SideKind kind, int copy) {
    // ForEachLeftover takes no signal to stop, so after a first failure the remaining leftovers
    // are passed over untouched.
    if (failure) return;
    if (kind == SideKind::Temporary) {
      ::unlinkat(state, name.c_str(), 0);
      return;
    }
    KeptCopyRecord record;
    switch (JudgeKeptCopy(copy, file.file.get(), file.opened, record)) {
      case KeptCopyVerdict::NotThisWrites:
        return;
      case KeptCopyVerdict::Completed:
        ::unlinkat(state, name.c_str(), 0);
        SyncFolder(file.state);
        return;
      case KeptCopyVerdict::PutBack:
        break;
    }
    if (file.notWritable) {
      failure = file.notWritable;
      return;
    }
    // Writing a journal back is a save too; nothing else an opening does can be left half done.
    [[maybe_unused]] const ProgramKeptAlive keptAlive;
    failure = PutBack(copy, record, file.file.get());
    if (!failure && ::unlinkat(state, name.c_str(), 0) != 0) failure = Failed("unlinkat");
    if (failure) return;
    SyncFolder(file.state);
    undid = true;
  });
  if (failure) return *failure;
  return undid;
}

}  // namespace files::posix
