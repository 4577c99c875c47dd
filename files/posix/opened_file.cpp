// The file layer on POSIX systems: the existence test, the opening, the read and the choice
// between the two ways of writing a file.
#include "files/posix/opened_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <utility>

#include "files/call_failure.h"
#include "files/file_read.h"
#include "files/file_write.h"
#include "files/files.h"
#include "files/posix/io.h"
#include "files/posix/opened_file.h"
#include "files/posix/replace.h"
#include "files/posix/rewrite_in_place.h"
#include "files/posix/side_files.h"
#include "files/posix/target.h"

namespace files {

namespace {

using posix::Descriptor;
using posix::Failed;

// Another Tagsmith's save takes milliseconds; one that shows a question meanwhile, or a hold
// of someone else's, is waited for this long, about what Windows waits for a file held open.
constexpr int kLockAttempts = 20;
// A load, which reads on without the lock, waits only as long as a save takes.
constexpr int kLoadLockAttempts = 4;
constexpr long kLockPauseNs = 50'000'000;

// O_NONBLOCK: a FIFO in the file's place must not hang the program; it is refused below.
// O_NOFOLLOW: the name was found to be no link just now; a link put there since is refused.
int OpenIn(const posix::Target& target, int access) {
  return ::openat(target.folder.get(), target.base.c_str(),
                  access | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
}

// Opens the file for reading and, for a save, writing, or for reading alone where the user
// may not write it (the reason is kept for a save to give). A folder in its place opens for
// reading alone, and its look tells what it is.
Step OpenTheFile(OpenedFile::System& file, bool forSaving) {
  file.notWritable.reset();
  int fd = forSaving ? OpenIn(file.target, O_RDWR) : -1;
  if (!forSaving || (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS ||
                                errno == ETXTBSY || errno == EISDIR))) {
    if (forSaving) {
      file.notWritable = Failed("openat");
      file.notWritable->writeProtected = true;
    }
    fd = OpenIn(file.target, O_RDONLY);
  }
  if (fd < 0) return Failed("openat");
  file.file.reset(fd);
  if (::fstat(fd, &file.opened) != 0) return Failed("fstat");
  if (!S_ISREG(file.opened.st_mode)) return CallFailure{0, "fstat"};
  return std::nullopt;
}

// Opens the file as above; where the name, found without a look at it, is a link, the path is
// walked again to follow it by the rule for links, and the file it leads to is opened.
Step OpenFound(OpenedFile::System& file, std::string_view path, bool forSaving) {
  Step failed = OpenTheFile(file, forSaving);
  if (!failed || failed->code != ELOOP || !file.target.baseMayBeLink) return failed;
  auto walked = posix::FindTargetByWalk(path);
  if (const auto* failure = std::get_if<CallFailure>(&walked)) return *failure;
  file.target = std::move(std::get<posix::Target>(walked));
  return OpenTheFile(file, forSaving);
}

enum class Lock { Taken, None, HeldElsewhere };

// The lock other Tagsmith windows respect, the player's own (player_state.h), taken before the
// file is opened: while it is held no other window replaces or rewrites the file, so the file
// opened stays the one its name refers to. None where there is no lock to take: no state
// folder, or a file system without locks.
std::variant<Lock, CallFailure> TakeLock(const posix::Target& state, int attempts) {
  if (state.folder.get() < 0) return Lock::None;
  for (int attempt = 1;; ++attempt) {
    auto taken = posix::TryLockStateFolder(state.folder.get());
    if (const auto* failure = std::get_if<CallFailure>(&taken)) return *failure;
    switch (std::get<posix::StateLock>(taken)) {
      case posix::StateLock::NoLocks:
        return Lock::None;
      case posix::StateLock::Taken:
        return Lock::Taken;
      case posix::StateLock::Held:
        break;
    }
    if (attempt == attempts) return Lock::HeldElsewhere;
    const timespec pause{0, kLockPauseNs};
    ::nanosleep(&pause, nullptr);
  }
}

// The file to rewrite is written in place rather than replaced where the replace could not
// keep it what it is. The replace is the safer way, a rename being all or nothing, but it
// puts another file in the old one's place: right only where the new file can be all that the
// old one is. The old file is written in place where
//  - it has other names (hard links), which would keep the old file and its old bytes;
//  - it belongs to another user or group, which only root may make the owner of a new file;
//  - its permission bits cannot be set on the new file;
//  - it has an extended attribute (an ACL, a security label) that cannot be set on the new
//    file, or the new one has one from its folder that cannot be taken off.
// The first shows in the old file; the others only when the replacement is given them.
bool WritesInPlace(const OpenedFile::System& file, posix::Replace& replacement) {
  return file.opened.st_nlink > 1 || !replacement.TakeIdentity();
}

}  // namespace

std::variant<OpenedFile, FileError> OpenFile(std::string_view path, Purpose purpose) {
  const auto failed = [path](const CallFailure& failure) {
    return ErrorAt(FileError::Kind::Open, path, failure);
  };
  auto found = posix::FindTarget(path);
  if (const auto* failure = std::get_if<CallFailure>(&found)) return failed(*failure);
  auto file = std::make_unique<OpenedFile::System>();
  file->target = std::move(std::get<posix::Target>(found));
  auto state = posix::OpenStateFolder(purpose == Purpose::Save);
  if (auto* folder = std::get_if<posix::Descriptor>(&state)) {
    file->state.folder = std::move(*folder);
    // Opened for reading: its own descriptor is listed and synced, with no second opening.
    file->state.readable = true;
  } else {
    file->noStateFolder = std::get<CallFailure>(state);
  }

  auto locked = TakeLock(file->state, purpose == Purpose::Save ? kLockAttempts : kLoadLockAttempts);
  if (const auto* failure = std::get_if<CallFailure>(&locked)) return failed(*failure);
  // The lock is the player's one for all their files: another window that holds it, asking a
  // question during its save, may be at work on another file. A load reads on without it: it
  // writes nothing, and a save reads the file again under the lock before it writes.
  if (std::get<Lock>(locked) == Lock::HeldElsewhere && purpose == Purpose::Save) {
    return FileError{FileError::Kind::Held, std::string(path), EWOULDBLOCK, "flock"};
  }
  file->locked = std::get<Lock>(locked) == Lock::Taken;
  if (file->locked) file->lock.Hold(file->state.folder.get());
  if (Step failedOpen = OpenFound(*file, path, true)) return failed(*failedOpen);
  file->state.base = posix::StateKey(file->opened);
  bool undid = false;
  // Without locks a live save of another window cannot be told from a killed one: its files
  // are left alone.
  if (file->locked) {
    auto undone = posix::UndoKilledSaves(*file, purpose == Purpose::Save);
    if (const auto* failure = std::get_if<CallFailure>(&undone)) return failed(*failure);
    undid = std::get<bool>(undone);
  }
  return OpenedFile(std::string(path), std::move(file), undid);
}

// As the opening found it: a kept copy written back since may have changed it, and the read
// goes on to the end whatever the size.
std::variant<std::size_t, CallFailure> SizeToRead(OpenedFile::System& file) {
  return static_cast<std::size_t>(file.opened.st_size);
}

std::variant<std::size_t, CallFailure> ReadSome(OpenedFile::System& file, char* into,
                                                std::size_t room, std::size_t offset) {
  for (;;) {
    const ssize_t got = ::pread(file.file.get(), into, room, static_cast<off_t>(offset));
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) return Failed("pread");
  }
}

// The descriptor stays open: it holds the lock, and a save writes through it.
void DoneReading(OpenedFile::System&) {}

std::variant<std::unique_ptr<FileWrite>, CallFailure> BeginWrite(OpenedFile::System& file,
                                                                 std::string_view bytes) {
  // A file we may not write is refused, as writing it in place would be: the folder's
  // permission to replace it is not the file's permission to change it.
  if (file.notWritable) return *file.notWritable;
  auto replacement = std::make_unique<posix::Replace>(file);
  const Step created = replacement->Create();
  // A folder that takes no new file from this user: a file of it that they may write is
  // written in place, as a plain write of theirs would.
  const bool folderRefuses = created && (created->code == EACCES || created->code == EPERM);
  if (created && !folderRefuses) return *created;
  if (!created && !WritesInPlace(file, *replacement)) {
    return std::unique_ptr<FileWrite>(std::move(replacement));
  }
  replacement.reset();  // and with it its file
  auto inPlace = std::make_unique<posix::RewriteInPlace>(file);
  if (Step failed = inPlace->Begin(bytes)) return *failed;
  return std::unique_ptr<FileWrite>(std::move(inPlace));
}

}  // namespace files
