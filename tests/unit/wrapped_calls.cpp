/*
 * Stands between the program under test and the system's file and memory calls: a wrapped call
 * first asks the test's hook, then runs, fails or kills the process. While recording is on, calls
 * that change bytes or folder entries also note how to undo them, by inode, in one shared
 * recorder. A successful fsync drops the notes it has made durable, and Crash undoes the rest.
 * RecordUnsynced has to come before the changes, because nothing done earlier is noted.
 */
#include "tests/unit/wrapped_calls.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <map>
#include <new>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using testing_support::CallAction;

// Kill does not return from here, and Fail leaves EIO in errno for the caller to pass on.
// RunThenFail is only handed back: renameat2 alone acts on it, and through Fails it counts as Run.
CallAction Ask(const char* call) {
  if (!testing_support::beforeCall) return CallAction::Run;
  const CallAction action = testing_support::beforeCall(call);
  if (action == CallAction::Kill) ::raise(SIGKILL);
  if (action == CallAction::Fail) errno = EIO;
  return action;
}

bool Fails(const char* call) { return Ask(call) == CallAction::Fail; }

bool MayAllocate(std::size_t size) {
  return !testing_support::mayAllocate || testing_support::mayAllocate(size);
}

}  // namespace

extern "C" {
// With the linker's --wrap option a call to openat lands in __wrap_openat, and __real_openat is
// the C library's own. The helpers below use the __real_ names so that their work neither asks the
// hook nor gets noted.
int __real_openat(int folder, const char* path, int flags, ...);
ssize_t __real_pwrite(int fd, const void* data, size_t size, off_t offset);
ssize_t __real_pread(int fd, void* data, size_t size, off_t offset);
int __real_renameat(int fromFolder, const char* from, int toFolder, const char* to);
int __real_renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                     unsigned flags);
int __real_unlinkat(int folder, const char* path, int flags);
int __real_ftruncate(int fd, off_t size);
int __real_fstatat(int folder, const char* path, struct stat* st, int flags);
}

namespace {

// What the crash puts back (wrapped_calls.h). Files and folders are known by their inodes,
// reached again through descriptors of their own.
using Inode = std::tuple<dev_t, ino_t>;

Inode InodeOf(int fd) {
  struct stat st {};
  ::fstat(fd, &st);
  return {st.st_dev, st.st_ino};
}

// The descriptor is a duplicate, so the file can be reached after the caller closed its own or the
// name was changed.
struct UnsyncedBytes {
  int fd;
  std::string synced;  // the bytes as they were at the last sync
  bool older;          // the file was there before the recording began
};

// For Renamed, `name` is the old name and `other` the new one; for Exchanged they are the two
// names swapped; Created and Unlinked use `name` alone. Callers pass -1 as the folder, and Note
// fills it in.
struct EntryChange {
  enum Kind { Created, Renamed, Exchanged, Unlinked } kind;
  int folder;
  std::string name, other;
  std::string stash = {};  // a second name that keeps a file the change took from the folder
};

struct Recorder {
  bool on = false;
  testing_support::CrashLoss loss = testing_support::CrashLoss::Everything;
  std::map<Inode, UnsyncedBytes> bytes;
  std::map<Inode, std::vector<EntryChange>> folders;
  std::set<Inode> created;
  int stashes = 0;
};

Recorder& recorder() {
  static Recorder* recorder = new Recorder();  // never destroyed: wrapped calls come late
  return *recorder;
}

int Dup(int fd) { return ::fcntl(fd, F_DUPFD_CLOEXEC, 0); }

// Has to run before the change, while the old bytes can still be read. Only the first change since
// a sync copies the file; later ones find the entry and return, so two writes over "old" still
// leave "old" as the bytes to go back to.
void BeforeBytesChange(int fd) {
  Recorder& r = recorder();
  if (!r.on) return;
  const Inode inode = InodeOf(fd);
  if (r.bytes.count(inode) != 0) return;
  std::string synced;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = __real_pread(fd, buffer, sizeof buffer, static_cast<off_t>(synced.size()));
    if (got <= 0) break;
    synced.append(buffer, static_cast<std::size_t>(got));
  }
  r.bytes[inode] = {Dup(fd), std::move(synced), r.created.count(inode) == 0};
}

// Does not follow links, so a link whose target is gone still counts as a name in use.
bool Exists(int folder, const char* name) {
  struct stat st {};
  return __real_fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// A second name for what `name` is now, so that a change that takes it away can be undone.
std::string Stash(int folder, const char* name) {
  // An empty result means there is nothing to put back or clean up: no recording, no such name, or
  // no second link could be made.
  if (!recorder().on || !Exists(folder, name)) return {};
  const std::string stash = ".crash-stash-" + std::to_string(++recorder().stashes);
  if (::linkat(folder, name, folder, stash.c_str(), 0) != 0) return {};
  return stash;
}

// Called only once the real call has succeeded. The order of the list matters, since Crash walks
// it backwards.
void Note(int folder, EntryChange change) {
  change.folder = Dup(folder);
  recorder().folders[InodeOf(folder)].push_back(std::move(change));
}

// Syncing a file keeps its bytes but not its name: a new file that was synced in a folder that was
// not is still unlinked by Crash. Syncing the folder settles its entries, so their stashes can go.
void Synced(int fd) {
  Recorder& r = recorder();
  if (!r.on) return;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return;
  const Inode inode{st.st_dev, st.st_ino};
  if (S_ISDIR(st.st_mode)) {
    for (const EntryChange& change : r.folders[inode]) {
      if (!change.stash.empty()) __real_unlinkat(change.folder, change.stash.c_str(), 0);
    }
    r.folders.erase(inode);
    return;
  }
  r.bytes.erase(inode);
}

}  // namespace

namespace testing_support {

void RecordUnsynced(CrashLoss loss) {
  recorder().on = true;
  recorder().loss = loss;
}

void Crash() {
  Recorder& r = recorder();
  r.on = false;
  for (auto& [inode, changes] : r.folders) {
    // Newest first, since a later change builds on an earlier one. After creating t and renaming
    // it over c, with the old c stashed, c goes back to t, the stash to c, and then t is unlinked.
    for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
      const int folder = change->folder;
      const char* name = change->name.c_str();
      switch (change->kind) {
        case EntryChange::Created:
          __real_unlinkat(folder, name, 0);
          break;
        case EntryChange::Renamed:
          // The new file must leave the name first; the stash moved there earlier would replace
          // it.
          __real_renameat(folder, change->other.c_str(), folder, name);
          if (!change->stash.empty()) {
            __real_renameat(folder, change->stash.c_str(), folder, change->other.c_str());
          }
          break;
        case EntryChange::Exchanged:
          // An exchange is its own inverse.
          __real_renameat2(folder, name, folder, change->other.c_str(), RENAME_EXCHANGE);
          break;
        case EntryChange::Unlinked:
          __real_renameat(folder, change->stash.c_str(), folder, name);
          break;
      }
    }
  }
  for (const auto& [inode, unsynced] : r.bytes) {
    if (r.loss == CrashLoss::AllButOlderFilesBytes && unsynced.older) continue;
    // The write restores what was overwritten or cut off, the truncation drops what was added:
    // with 5 bytes synced and 9 there now, bytes 0 to 4 are rewritten and the file is cut to 5. A
    // new file that was never synced ends up empty.
    __real_pwrite(unsynced.fd, unsynced.synced.data(), unsynced.synced.size(), 0);
    __real_ftruncate(unsynced.fd, static_cast<off_t>(unsynced.synced.size()));
  }
}

}  // namespace testing_support

// The allocation functions of the whole program, the standard library's included. Memory
// comes from malloc and goes back to free, so that the sanitizers see matching pairs; not
// inlined, so that the compiler does not take the pair for a mismatch.
extern "C" void* __real_malloc(size_t size);

[[gnu::noinline]] void* operator new(std::size_t size) {
  if (!MayAllocate(size)) throw std::bad_alloc();
  // malloc may give null for size 0, which would pass for a lack of memory, so one byte is asked
  // for. The real malloc is used because the hook has already been asked.
  if (void* memory = __real_malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

extern "C" {
void* __real_realloc(void* memory, size_t size);
int __real_fchmod(int fd, mode_t mode);
int __real_fsync(int fd);
int __real_close(int fd);
int __real_flock(int fd, int operation);
ssize_t __real_flistxattr(int fd, char* names, size_t size);

// The file layer's buffers grow with realloc, which the compiler makes a malloc where the
// buffer is still empty.
void* __wrap_malloc(size_t size) { return MayAllocate(size) ? __real_malloc(size) : nullptr; }
// On a refusal the old block stays valid and still belongs to the caller, as with realloc itself.
void* __wrap_realloc(void* memory, size_t size) {
  return MayAllocate(size) ? __real_realloc(memory, size) : nullptr;
}
int __wrap_openat(int folder, const char* path, int flags, ...) {
  mode_t mode = 0;
  // The mode argument is there only with these flags, and reading it otherwise is undefined.
  // O_TMPFILE shares bits with O_DIRECTORY, so the whole mask is compared.
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
    va_list args;
    va_start(args, flags);
    mode = static_cast<mode_t>(va_arg(args, int));
    va_end(args);
  }
  if (Fails("openat")) return -1;
  // Looked up before the open, since afterwards a new file cannot be told from an old one.
  const bool creates = (flags & O_CREAT) != 0 && recorder().on && !Exists(folder, path);
  const int fd = __real_openat(folder, path, flags, mode);
  if (creates && fd >= 0) {
    recorder().created.insert(InodeOf(fd));
    Note(folder, {EntryChange::Created, -1, path, {}});
  }
  return fd;
}
int __wrap_fchmod(int fd, mode_t mode) { return Fails("fchmod") ? -1 : __real_fchmod(fd, mode); }
ssize_t __wrap_pwrite(int fd, const void* data, size_t size, off_t offset) {
  // Asks the hook directly, because Ask would kill before any byte is written. Here half goes out
  // first: 4 bytes of a 9-byte write.
  const CallAction action =
      testing_support::beforeCall ? testing_support::beforeCall("pwrite") : CallAction::Run;
  if (action == CallAction::Kill) {
    BeforeBytesChange(fd);
    (void)__real_pwrite(fd, data, size / 2, offset);  // killed in the middle of the write
    ::raise(SIGKILL);
  }
  if (action == CallAction::Fail) {
    errno = EIO;
    return -1;
  }
  BeforeBytesChange(fd);
  return __real_pwrite(fd, data, size, offset);
}
ssize_t __wrap_pread(int fd, void* data, size_t size, off_t offset) {
  return Fails("pread") ? -1 : __real_pread(fd, data, size, offset);
}
int __wrap_fsync(int fd) {
  if (Fails("fsync")) return -1;
  const int result = __real_fsync(fd);
  // A sync that failed keeps its notes, so Crash still undoes those changes.
  if (result == 0) Synced(fd);
  return result;
}
// A failing close still releases the descriptor, as Linux's does.
int __wrap_close(int fd) {
  const bool fail = Fails("close");
  const int result = __real_close(fd);
  if (!fail) return result;
  // Set again, since the real close ran after Ask had set it.
  errno = EIO;
  return -1;
}
// A change of two folders at once is taken as durable: the file layer makes none.
int __wrap_renameat(int fromFolder, const char* from, int toFolder, const char* to) {
  if (Fails("renameat")) return -1;
  const bool noted = recorder().on && InodeOf(fromFolder) == InodeOf(toFolder);
  // Taken before the rename, which would drop the file that `to` names.
  const std::string stash = noted ? Stash(toFolder, to) : std::string();
  const int result = __real_renameat(fromFolder, from, toFolder, to);
  if (result == 0 && noted) Note(toFolder, {EntryChange::Renamed, -1, from, to, stash});
  if (result != 0 && !stash.empty()) __real_unlinkat(toFolder, stash.c_str(), 0);
  return result;
}
int __wrap_renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                     unsigned flags) {
  const CallAction action = Ask("renameat2");
  if (action == CallAction::Fail) return -1;
  const bool noted = recorder().on && InodeOf(fromFolder) == InodeOf(toFolder);
  const bool exchange = (flags & RENAME_EXCHANGE) != 0;
  // An exchange leaves both files a name, so it needs no stash.
  const std::string stash = noted && !exchange ? Stash(toFolder, to) : std::string();
  const int result = __real_renameat2(fromFolder, from, toFolder, to, flags);
  if (result == 0 && noted) {
    Note(toFolder, {exchange ? EntryChange::Exchanged : EntryChange::Renamed, -1, from, to, stash});
  }
  if (result != 0 && !stash.empty()) __real_unlinkat(toFolder, stash.c_str(), 0);
  // The rename has taken place and is noted, yet the caller is told that it failed.
  if (action != CallAction::RunThenFail) return result;
  errno = EIO;
  return -1;
}
int __wrap_unlinkat(int folder, const char* path, int flags) {
  if (Fails("unlinkat")) return -1;
  // With flags such as AT_REMOVEDIR the name is a folder, which cannot be given a second link, so
  // its removal is not noted.
  const std::string stash = flags == 0 ? Stash(folder, path) : std::string();
  const int result = __real_unlinkat(folder, path, flags);
  if (result == 0 && !stash.empty()) Note(folder, {EntryChange::Unlinked, -1, path, {}, stash});
  if (result != 0 && !stash.empty()) __real_unlinkat(folder, stash.c_str(), 0);
  return result;
}
int __wrap_ftruncate(int fd, off_t size) {
  if (Fails("ftruncate")) return -1;
  BeforeBytesChange(fd);
  return __real_ftruncate(fd, size);
}
int __wrap_fstatat(int folder, const char* path, struct stat* st, int flags) {
  return Fails("fstatat") ? -1 : __real_fstatat(folder, path, st, flags);
}
int __wrap_flock(int fd, int operation) {
  return Fails("flock") ? -1 : __real_flock(fd, operation);
}
ssize_t __wrap_flistxattr(int fd, char* names, size_t size) {
  return Fails("flistxattr") ? -1 : __real_flistxattr(fd, names, size);
}
}
