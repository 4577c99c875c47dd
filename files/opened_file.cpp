// The opening of a file, its read, and what the opening undoes of killed saves: the same on
// every system, on its calls (os/calls.h).
#include "files/opened_file.h"

#include <cstdint>
#include <utility>

#include "files/file_write.h"
#include "files/files.h"
#include "files/kept_copy.h"
#include "files/side_file.h"
#include "os/traits.h"

namespace files {

OpenedFile::OpenedFile(std::string path, std::unique_ptr<System> system, bool undid)
    : path_(std::move(path)), system_(std::move(system)), undidInterruptedSave_(undid) {}
OpenedFile::OpenedFile(OpenedFile&&) noexcept = default;
OpenedFile& OpenedFile::operator=(OpenedFile&&) noexcept = default;
OpenedFile::~OpenedFile() = default;

namespace {

// A load, which reads on without the player's lock, waits for it only as long as a save takes.
constexpr int kLoadLockAttempts = 4;

// From this size on a copy of the bytes shows at the peak of memory; below, a copy costs less
// than the allocator's growing its heap for the room.
constexpr std::size_t kDoubledFromBytes = 64 * 1024;

// What refuses the opening for writing where the file may still be read: the user may not
// write it, its file system or a program running from it takes no write, or it is a folder
// (which its look then tells).
bool WritingRefused(const os::Failure& failure) {
  return Is(failure, os::Cause::Denied) || Is(failure, os::Cause::ReadOnly) ||
         Is(failure, os::Cause::IsFolder);
}

// Opens the file for reading and writing, or for reading alone where the user may not write it
// (the reason is kept for a save to give); refuses anything but a plain file. Where links are
// the program's to follow, the name was found to be no link just now, and a link put there
// since is refused. Where openings shut others out, one that holds it a moment is waited for.
os::Result<> OpenTheFile(OpenedFile::System& file) {
  file.notWritable.reset();
  os::OpenMode mode;
  mode.access = os::OpenMode::Access::ReadWrite;
  mode.ownLink = os::kSystem.foldersHeldOpen;
  const auto open = [&file, &mode] {
    return TryWhileHeld([&file, &mode] { return OpenTarget(file.target, mode); });
  };
  os::Result<os::Handle> opened = open();
  if (!opened && WritingRefused(opened.failure())) {
    file.notWritable = opened.failure();
    mode.access = os::OpenMode::Access::Read;
    opened = open();
  }
  if (!opened) return opened.failure();
  file.file.reset(*opened);
  const os::Result<os::FileInfo> info = os::calls.infoOf(file.file.get());
  if (!info) return info.failure();
  file.opened = *info;
  if (info->kind != os::FileKind::Regular) return os::Failure{0, info->call};
  // Marked read-only, which not every system refuses a writing opening for (Wine does not):
  // it is not to be replaced, and waiting would not change that.
  if (info->readOnly && !file.notWritable) file.notWritable = os::Failure{0, info->call};
  return {};
}

// Opens the file as above; where the name, found without a look at it, is a link, the path is
// walked again to follow it by the rule for links, and the file it leads to is opened.
os::Result<> OpenFound(OpenedFile::System& file, std::string_view path) {
  const os::Result<> opened = OpenTheFile(file);
  if (opened || !Is(opened.failure(), os::Cause::Loop) || !file.target.baseMayBeLink) {
    return opened;
  }
  os::Result<Target> walked = FindTargetByWalk(path);
  if (!walked) return walked.failure();
  file.target = std::move(*walked);
  return OpenTheFile(file);
}

// What killed saves of this file left: temporary files beside it, and in the state folder its
// kept copy and, where `forSaving`, the copy's temporary file. Temporary files are removed; the
// kept copy is judged against the file (kept_copy_record.h): written back and removed where the
// file is what its killed write left (true when one was), removed where the write was done,
// otherwise left where it is. Fails, and keeps the copy, where it cannot be written back.
os::Result<bool> UndoKilledSaves(const OpenedFile::System& file, bool forSaving) {
  RemoveTemporaries(file.target);
  if (!file.state) return false;
  const os::Folder& state = *file.state;
  // A copy being made when its save was killed: the file was not yet touched, and the copy is of
  // no use. A load leaves it to the next save, a call fewer at every start.
  if (forSaving) (void)os::calls.removeIn(state, StateFileName(file.key, SideKind::Temporary));
  // One name per file: one look finds that there is none, as there mostly is (a look costs
  // less than an opening that finds nothing).
  const std::string name = StateFileName(file.key, SideKind::KeptCopy);
  if (!os::calls.infoIn(state, name)) return false;
  os::OpenMode mode;
  mode.ownLink = true;
  const os::Result<os::Handle> opened = os::calls.openIn(state, name, mode);
  if (!opened) return false;
  OwnedHandle copy(*opened);
  const os::Result<os::FileInfo> info = os::calls.infoOf(copy.get());
  if (!info || info->kind != os::FileKind::Regular || info->links != 1 ||
      (os::kSystem.filesHaveOwners && info->owner != os::calls.effectiveUserId())) {
    return false;
  }
  KeptCopyRecord record;
  switch (JudgeKeptCopy(copy.get(), file.file.get(), file.opened.id, record)) {
    case KeptCopyVerdict::NotThisWrites:
      return false;
    case KeptCopyVerdict::Completed:
      // One that stays is found done again at the next opening.
      copy.reset();
      (void)os::calls.removeIn(state, name);
      SyncFolder(state);
      return false;
    case KeptCopyVerdict::PutBack:
      break;
  }
  if (file.notWritable) return *file.notWritable;
  // Writing a journal back is a save too; nothing else an opening does can be left half done.
  [[maybe_unused]] const ProgramKeptAlive keptAlive;
  if (const os::Result<> put = PutBack(copy.get(), record, file.file.get()); !put) {
    return put.failure();
  }
  // A put back is not done until its copy is gone.
  copy.reset();
  if (const os::Result<> removed = os::calls.removeIn(state, name); !removed) {
    return removed.failure();
  }
  SyncFolder(state);
  return true;
}

}  // namespace

std::variant<OpenedFile, FileError> OpenFile(std::string_view path, Purpose purpose) {
  const auto failed = [path](const os::Failure& failure) {
    // Still held by another program once the opening gave up waiting.
    const bool held = Is(failure, os::Cause::Held);
    return ErrorAt(held ? FileError::Kind::Held : FileError::Kind::Open, path, failure);
  };
  os::Result<Target> found = FindTarget(path);
  if (!found) return failed(found.failure());
  auto file = std::make_unique<OpenedFile::System>();
  file->target = std::move(*found);
  const bool forSaving = purpose == Purpose::Save;

  // Where the player's lock is the state folder's, it is taken before the file is opened: while
  // it is held no other window replaces or rewrites the file, so the file opened stays the one
  // its name refers to. An opening to save makes the folder; one to read uses it only where it
  // is there, so that a mere load leaves nothing behind. Elsewhere the folder is only named
  // here, and made where a write in place needs it.
  os::Result<os::Folder> state = OpenStateFolder(forSaving && !os::kSystem.exclusiveOpenings);
  if (state) {
    file->state = std::move(*state);
  } else {
    file->noStateFolder = state.failure();
  }
  if (!os::kSystem.exclusiveOpenings) {
    const os::Folder none;
    const os::Result<LockTaken> locked = TakeLock(file->state ? *file->state : none,
                                                  forSaving ? kHolderAttempts : kLoadLockAttempts);
    if (!locked) return failed(locked.failure());
    // The lock is the player's one for all their files: another window that holds it, asking a
    // question during its save, may be at work on another file. A load reads on without it: it
    // writes nothing, and a save reads the file again under the lock before it writes.
    if (locked->lock == Lock::HeldElsewhere && forSaving) {
      return ErrorAt(FileError::Kind::Held, path, locked->held);
    }
    file->exclusive = locked->lock == Lock::Taken;
    if (file->exclusive) file->lock.Hold(file->state->handle);
  }
  if (const os::Result<> opened = OpenFound(*file, path); !opened) {
    return failed(opened.failure());
  }
  // Opened without sharing: no other window is at work on it.
  if (os::kSystem.exclusiveOpenings) file->exclusive = true;
  file->key = StateKey(file->opened.id.device, file->opened.id.index);
  bool undid = false;
  // Without an exclusive hold a live save of another window cannot be told from a killed one:
  // its files are left alone.
  if (file->exclusive) {
    const os::Result<bool> undone = UndoKilledSaves(*file, forSaving);
    if (!undone) return file->ErrorAt(FileError::Kind::Open, path, undone.failure());
    undid = *undone;
  }
  return OpenedFile(std::string(path), std::move(file), undid);
}

std::variant<Bytes, FileError> OpenedFile::Read(std::size_t roomAfter) {
  const auto failed = [this](const os::Failure& failure) {
    return ErrorAt(FileError::Kind::Open, path_, failure);
  };
  // Let go after it was read, where openings shut others out: it is read once.
  if (!system_->file.valid()) return failed(os::Failure{0, "read"});
  // As the opening found it: a kept copy written back since may have changed it, and the read
  // goes on to the end whatever the size; beyond a 32-bit program's room, no read.
  const std::uint64_t found = system_->opened.size;
  if (found > SIZE_MAX / 2) return failed(os::Failure{0, system_->opened.call});
  const auto size = static_cast<std::size_t>(found);

  // A byte more than the file holds, for the read that finds its end, and room for its line
  // breaks to grow (LF to CR LF) and for what the caller appends, in the same memory. For a
  // large file, where addresses are plenty (64 bits), the room lets every break double: memory
  // is taken only as it is written, and the bytes never move, where a growing block that the
  // allocator gave from its heap would be copied, the old beside the new. A small file grows
  // by a sixteenth before the block moves, and so does any in a 32-bit program, which keeps
  // its addresses.
  const std::size_t growth = sizeof(void*) >= 8 && size >= kDoubledFromBytes ? size + 2 : size / 16;
  Bytes bytes;
  bytes.Reserve(size + growth + 64 + roomAfter);
  for (;;) {
    if (bytes.size() == bytes.capacity()) bytes.Reserve(bytes.capacity() * 2);  // it grew
    const std::size_t filled = bytes.size();
    bytes.Resize(bytes.capacity());
    const std::size_t room = bytes.size() - filled;
    const os::Result<std::size_t> got =
        os::calls.readAt(system_->file.get(), bytes.data() + filled, room, filled);
    if (!got) return failed(got.failure());
    bytes.Resize(filled + *got);
    // A read that stops short where the size said the file ends has found the end; a file
    // that changed size meanwhile is read on until a read gives nothing.
    if (*got == 0 || (*got < room && bytes.size() == size)) break;
  }
  // Others may open it again, where this opening shut them out; elsewhere it holds the lock
  // and a save writes through it.
  if (os::kSystem.exclusiveOpenings) system_->file.reset();
  return bytes;
}

}  // namespace files
