#include "files/win32/write_in_place.h"

#include <windows.h>

#include <string>

#include "files/kept_copy.h"
#include "files/win32/player_state.h"

namespace files::win32 {

namespace {

bool AlreadyThere(int code) { return code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS; }

// Moves the whole copy `from` to `to`, where no copy is: one there, which an earlier opening
// judged and left, may be all that is left of the player's bytes, and is moved aside under a
// name of its own, never deleted.
Step MoveInWithoutReplacing(const LongPath& from, const LongPath& to, const std::string& state,
                            const FileId& id) {
  for (int tries = 0;; ++tries) {
    if (calls.moveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return std::nullopt;
    const CallFailure failed = Failed("MoveFileExW");
    if (!AlreadyThere(failed.code) || tries == 100) return failed;
    // Where the name aside is taken too, another one.
    if (!calls.moveFileExW(to.c_str(), StatePath(state, id, SideKind::KeptCopy, true).c_str(),
                           MOVEFILE_WRITE_THROUGH) &&
        !AlreadyThere(static_cast<int>(::GetLastError()))) {
      return Failed("MoveFileExW");
    }
  }
}

}  // namespace

WriteInPlace::~WriteInPlace() {
  if (committed_ || !kept_) return;
  if (touched_) {
    const Handle copy(::CreateFileW(copy_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    HandleAt from(copy.get());
    HandleAt file(handle_.get());
    if (!copy.valid() || PutBack(from, record_, file)) return;  // kept for the next opening
  }
  ::DeleteFileW(copy_.c_str());
}

Step WriteInPlace::Begin(std::string_view bytes, const CallFailure& refused) {
  std::string state;
  if (!StateFolder(true, state)) return refused;
  if (Step failed = OpenToWrite(file_.path, file_.id, handle_)) return failed;
  const LongPath temp = StatePath(state, file_.id, SideKind::Temporary);
  copy_ = StatePath(state, file_.id, SideKind::KeptCopy);
  // No write of this file is at work while its handle is held: a temporary copy there was left
  // by a killed one, and is written over.
  Handle copy(calls.createFileW(temp.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!copy.valid()) return Failed("CreateFileW");
  HandleAt from(handle_.get());
  HandleAt into(copy.get());
  Step failed = WriteKeptCopy(from, into, VolumeOf(file_.id), IndexOf(file_.id), bytes, record_);
  copy.reset();  // it is moved whole, on disk already
  if (!failed) failed = MoveInWithoutReplacing(temp, copy_, state, file_.id);
  if (failed) ::DeleteFileW(temp.c_str());
  kept_ = !failed;
  return failed;
}

Step WriteInPlace::Write(std::string_view bytes) {
  touched_ = true;
  HandleAt file(handle_.get());
  if (Step failed = file.WriteAt(bytes, 0)) return failed;
  return file.Cut(bytes.size());
}

Step WriteInPlace::Flush() { return HandleAt(handle_.get()).Flush(); }

// The handle, held without sharing since Begin found it to be the opened file's, lets no one
// rename, remove or replace that file: its name still refers to it.
Step WriteInPlace::Confirm() { return std::nullopt; }

Step WriteInPlace::Commit() {
  if (!calls.deleteFileW(copy_.c_str())) return Failed("DeleteFileW");
  committed_ = true;
  return std::nullopt;
}

// A temporary copy that a write killed while making it left is not looked for: the file's next
// write in place makes its copy in its place, and nothing else reads it.
Step UndoKilledWrite(OpenedFile::System& file, bool& undid) {
  std::string state;
  if (!StateFolder(false, state)) return std::nullopt;
  const LongPath name = StatePath(state, file.id, SideKind::KeptCopy);
  Handle copy(calls.createFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!copy.valid())
    return std::nullopt;  // none, or none to judge now: the next opening looks again
  HandleAt copyAt(copy.get());
  KeptCopyRecord record;
  KeptCopyVerdict verdict;
  for (bool writable = false;; writable = true) {
    HandleAt fileAt(file.handle.get());
    verdict = JudgeKeptCopy(copyAt, fileAt, VolumeOf(file.id), IndexOf(file.id), record);
    if (verdict != KeptCopyVerdict::PutBack || writable) break;
    // The opening's handle reads only. The file is opened again to write, and judged again:
    // between the two handles another program may have written it.
    file.handle.reset();
    if (Step failed = OpenToWrite(file.path, file.id, file.handle)) return failed;
  }
  if (verdict == KeptCopyVerdict::NotThisWrites) return std::nullopt;
  const bool putBack = verdict == KeptCopyVerdict::PutBack;
  if (putBack) {
    HandleAt fileAt(file.handle.get());
    if (Step failed = PutBack(copyAt, record, fileAt)) return failed;
  }
  copy.reset();
  // The copy goes. One whose write was done and that stays is found done again at the next
  // opening; a put back is not done until its copy is gone.
  if (!calls.deleteFileW(name.c_str()) && putBack) return Failed("DeleteFileW");
  undid = putBack;
  return std::nullopt;
}

}  // namespace files::win32
