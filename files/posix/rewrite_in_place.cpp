#include "files/posix/rewrite_in_place.h"

#include <unistd.h>

namespace files::posix {

RewriteInPlace::~RewriteInPlace() {
  if (!committed_ && touched_ && !PutOldBytesBack()) copy_.Disown();
}

Step RewriteInPlace::Begin() {
  if (Step failed = copy_.Create(file_.target, SideKind::Temporary)) return failed;
  if (Step failed = CopyContent(file_.file.get(), copy_.fd())) return failed;
  if (::fsync(copy_.fd()) != 0) return Failed("fsync");
  if (Step failed = copy_.Rename(SideKind::KeptCopy)) return failed;
  SyncFolder(file_.target);
  return Confirm();
}

Step RewriteInPlace::Write(std::string_view bytes) {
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
  if (Step failed = copy_.Unlink()) return failed;
  committed_ = true;
  SyncFolder(file_.target);
  return std::nullopt;
}

// True once the file holds its old bytes again, on disk.
bool RewriteInPlace::PutOldBytesBack() {
  return !CopyContent(copy_.fd(), file_.file.get()) && ::fsync(file_.file.get()) == 0;
}

std::variant<bool, CallFailure> UndoKilledSaves(const OpenedFile::System& file) {
  bool undid = false;
  std::optional<CallFailure> failure;
  ForEachLeftover(file.target, [&](const std::string& name, SideKind kind, int journal) {
    if (failure) return;
    if (kind == SideKind::Temporary) {
      ::unlinkat(file.target.folder.get(), name.c_str(), 0);
      return;
    }
    if (file.notWritable) {
      failure = file.notWritable;
      return;
    }
    // Writing a journal back is a save too; nothing else an opening does can be left half done.
    [[maybe_unused]] const ProgramKeptAlive keptAlive;
    failure = CopyContent(journal, file.file.get());
    if (!failure && ::fsync(file.file.get()) != 0) failure = Failed("fsync");
    if (!failure && ::unlinkat(file.target.folder.get(), name.c_str(), 0) != 0) {
      failure = Failed("unlinkat");
    }
    if (failure) return;
    SyncFolder(file.target);
    undid = true;
  });
  if (failure) return *failure;
  return undid;
}

}  // namespace files::posix
