#include "files/write_in_place.h"

#include "os/traits.h"

namespace files {

WriteInPlace::~WriteInPlace() {
  if (!committed_ && touched_ && !copy_.PutBack(handle_)) copy_.Keep();
}

os::Result<> WriteInPlace::Begin(std::string_view bytes,
                                 const std::optional<os::Failure>& refused) {
  // Where the state folder holds the lock, the opening to save made it; elsewhere the write
  // makes it, where it needs it.
  if (os::kSystem.exclusiveOpenings) {
    if (os::Result<os::Folder> state = OpenStateFolder(true)) {
      file_.state = std::move(*state);
    } else {
      file_.state.reset();
      file_.noStateFolder = state.failure();
    }
  }
  if (!file_.state) return refused ? *refused : file_.noStateFolder;
  handle_ = file_.file.get();
  if (!file_.file.valid()) {
    os::OpenMode mode;
    mode.access = os::OpenMode::Access::ReadWrite;
    const os::Result<os::Handle> opened =
        TryWhileHeld([&] { return OpenTarget(file_.target, mode); });
    if (!opened) return opened.failure();
    own_.reset(*opened);
    handle_ = own_.get();
    const os::Result<os::FileInfo> now = os::calls.infoOf(handle_);
    if (!now) return now.failure();
    if (now->id != file_.opened.id) return os::Failure{0, now->call};
  }
  if (const os::Result<> made = copy_.Make(*file_.state, handle_, file_.opened.id, bytes); !made) {
    return made;
  }
  return Confirm();
}

os::Result<> WriteInPlace::Write(std::string_view bytes) {
  touched_ = true;
  if (const os::Result<> written = WriteAll(handle_, bytes, 0); !written) return written;
  return os::calls.cut(handle_, bytes.size());
}

os::Result<> WriteInPlace::Flush() { return os::calls.flush(handle_); }

// A handle held without sharing, where openings shut others out, lets no one rename, remove or
// replace the file: its name still refers to it.
os::Result<> WriteInPlace::Confirm() {
  if (os::kSystem.exclusiveOpenings) return {};
  return NameStillRefersTo(file_.target, file_.opened.id);
}

os::Result<> WriteInPlace::Commit() {
  if (const os::Result<> removed = copy_.Remove(); !removed) return removed;
  committed_ = true;
  SyncFolder(*file_.state);
  return {};
}

}  // namespace files
