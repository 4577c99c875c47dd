// The system's calls on POSIX systems (Linux): the table of calls.h.
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <utility>

#if __has_include(<linux/openat2.h>)
#include <linux/openat2.h>
#include <sys/syscall.h>
#endif

#include "os/calls.h"

namespace os {

namespace {

// Reads errno at once, so it must come straight after the call that failed: anything run in
// between, such as a closedir or an allocation, could overwrite the code.
Failure Failed(std::string_view call) { return Failure{errno, call}; }

// Handles made here all began as int descriptors, so narrowing loses nothing. kNoHandle becomes
// -1, which is not AT_FDCWD: a relative name looked up in it fails rather than landing in the
// current folder.
int FdOf(Handle handle) { return static_cast<int>(handle); }

Result<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  // getenv sets no errno, so the code is given here; CauseOf turns it into NotFound.
  if (value == nullptr || *value == '\0') return Failure{ENOENT, "getenv"};
  return std::string(value);
}

Result<> EnterFolder(const std::string& path) {
  if (::chdir(path.c_str()) != 0) return Failed("chdir");
  return {};
}

// Joined as text, not resolved: "../a" in "/home/x" gives "/home/x/../a". The file need not exist,
// and links stay in the path.
std::string FullPath(const std::string& path) {
  if (path.starts_with('/')) return path;
  std::string folder(PATH_MAX, '\0');
  if (::getcwd(folder.data(), folder.size()) == nullptr) return path;
  // getcwd fills only the start of the buffer; without this cut the remaining zero bytes would
  // stand between the folder and the path.
  folder.resize(folder.find('\0'));
  // Only the root ends in a slash already: "/" and "a" give "/a", "/home" and "a" give "/home/a".
  return folder + (folder.ends_with('/') ? "" : "/") + path;
}

// Any failure of stat counts as Missing, a folder on the way that may not be searched included;
// the code is not passed on.
EntryKind KindOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return EntryKind::Missing;
  return S_ISDIR(st.st_mode) ? EntryKind::Folder : EntryKind::Other;
}

Result<std::vector<FolderEntry>> ListFolder(const std::string& path, std::size_t most) {
  DIR* folder = ::opendir(path.empty() ? "." : path.c_str());
  if (folder == nullptr) return Failed("opendir");
  std::vector<FolderEntry> entries;
  // The limit is tested before each read, so a `most` of 0 gives an empty list. The two dot names
  // skipped below do not count towards it.
  while (entries.size() < most) {
    const dirent* entry = ::readdir(folder);
    if (entry == nullptr) break;
    const std::string_view name(entry->d_name);
    if (name == "." || name == "..") continue;
    bool isFolder = entry->d_type == DT_DIR;
    bool isPlainFile = entry->d_type == DT_REG;
    // A link, or a file system that does not tell the kind in the listing: asked by name.
    if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
      struct stat st {};
      // Looked up through the stream's own descriptor, as the name alone would be sought in the
      // current folder. Flag 0 follows links, so a dangling one fails here and is neither folder
      // nor plain file.
      const bool told = ::fstatat(::dirfd(folder), entry->d_name, &st, 0) == 0;
      isFolder = told && S_ISDIR(st.st_mode);
      isPlainFile = told && S_ISREG(st.st_mode);
    }
    // The name is copied because the entry's memory is good only until the next readdir or the
    // closedir.
    entries.push_back({std::string(name), isFolder, isPlainFile});
  }
  ::closedir(folder);
  return entries;
}

int OpenFlags(const OpenMode& mode) {
  // Never the terminal of the process, never kept by a program it starts; O_NONBLOCK, so that a
  // FIFO in a file's place does not hang the program (what it is shows in its info).
  int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  flags |= mode.access == OpenMode::Access::ReadWrite ? O_RDWR : O_RDONLY;
  // O_EXCL makes the test and the making one step, and refuses a link in the name's place too,
  // even a dangling one.
  if (mode.create == OpenMode::Create::New) flags |= O_CREAT | O_EXCL;
  // An existing file loses its bytes in the opening itself, before its opener could take a lock on
  // it.
  if (mode.create == OpenMode::Create::Emptied) flags |= O_CREAT | O_TRUNC;
  // This covers the last part of the path alone; links among the folders before it are still
  // followed. The refusal is ELOOP, which CauseOf gives as Loop.
  if (mode.ownLink) flags |= O_NOFOLLOW;
  return flags;
}

Result<Handle> OpenNamed(const std::string& path, const OpenMode& mode) {
  // The permissions count only where the flags hold O_CREAT. With a umask of 022, 0666 makes a
  // file of 0644, while the default 0600 stays as it is.
  const int fd = ::open(path.c_str(), OpenFlags(mode), static_cast<mode_t>(mode.permissions));
  if (fd < 0) return Failed("open");
  return Handle{fd};
}

Result<std::string> LinkTarget(const std::string& path) {
  std::string target(PATH_MAX, '\0');
  const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
  if (length < 0) return Failed("readlink");
  // readlink writes no NUL and returns the length, so the text is cut to that.
  target.resize(static_cast<std::size_t>(length));
  return target;
}

// Link comes out only where the link itself was looked at: by InfoIn, or by InfoOf on a handle
// from ReachIn. InfoNamed follows links and so never gives it.
FileKind KindOfMode(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::Regular;
  if (S_ISDIR(mode)) return FileKind::Folder;
  if (S_ISLNK(mode)) return FileKind::Link;
  return FileKind::Other;
}

FileInfo InfoOfStat(const struct stat& st, std::string_view call) {
  FileInfo info;
  info.call = call;
  // An inode number is unique only within its file system, hence the device beside it.
  info.id = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
  info.size = static_cast<std::uint64_t>(st.st_size);
  info.kind = KindOfMode(st.st_mode);
  info.links = static_cast<std::uint64_t>(st.st_nlink);
  info.owner = st.st_uid;
  info.group = st.st_gid;
  // Drops the file type's bits, which `kind` already tells: 0100644 becomes 0644.
  info.mode = st.st_mode & 07777;
  return info;
}

Result<FileInfo> InfoOf(Handle file) {
  struct stat st {};
  if (::fstat(FdOf(file), &st) != 0) return Failed("fstat");
  return InfoOfStat(st, "fstat");
}

Result<FileInfo> InfoNamed(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return Failed("stat");
  return InfoOfStat(st, "stat");
}

// O_DIRECTORY refuses anything else with ENOTDIR, so a FIFO cannot hang the opening. It is a
// reading descriptor, not an O_PATH one, because ListNamesIn and SyncFolder need that.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

Result<Handle> OpenFolder(const std::string& path) {
  const int fd = ::open(path.c_str(), kFolderFlags);
  if (fd < 0) return Failed("open");
  return Handle{fd};
}

Result<Handle> OpenFolderWithoutLinks(const std::string& path) {
#if defined(SYS_openat2)
  // Zeroed because the kernel refuses bits it does not know; the size passed with it tells which
  // form of the struct this is.
  open_how how{};
  how.flags = kFolderFlags;
  // Refuses a link at any step of the path, where O_NOFOLLOW would look at the last one only.
  how.resolve = RESOLVE_NO_SYMLINKS;
  const long fd = ::syscall(SYS_openat2, AT_FDCWD, path.c_str(), &how, sizeof how);
  if (fd < 0) return Failed("openat2");
  return Handle{fd};
#else
  (void)path;
  // CauseOf gives this as NotSupported, the same as the ENOSYS of a kernel without the call.
  return Failure{kNotSupported, "openat2"};
#endif
}

// A link at `name` is followed here, unlike in ReachIn.
Result<Handle> OpenFolderIn(const Folder& in, const std::string& name) {
  const int fd = ::openat(FdOf(in.handle), name.c_str(), kFolderFlags);
  if (fd < 0) return Failed("openat");
  return Handle{fd};
}

Result<Handle> ReachIn(Handle in, const std::string& name) {
  const int at = in != kNoHandle ? FdOf(in) : AT_FDCWD;
  // O_PATH with O_NOFOLLOW opens a link itself instead of failing with ELOOP, and needs no read
  // permission on the entry. The handle serves InfoOf, LinkText and further lookups, not reading.
  const int fd = ::openat(at, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return Failed("openat");
  return Handle{fd};
}

// Takes a handle that ReachIn made of a link; the empty name below stands for the handle itself
// only with such a one.
Result<Link> LinkText(Handle link) {
  std::string text(PATH_MAX, '\0');
  // The link reached, not its name again: the text read is that of the link looked at.
  const ssize_t length = ::readlinkat(FdOf(link), "", text.data(), text.size());
  if (length < 0) return Failed("readlinkat");
  text.resize(static_cast<std::size_t>(length));
  return Link{std::move(text), "readlinkat"};
}

Result<> MakeFolderIn(const Folder& in, const std::string& name) {
  if (::mkdirat(FdOf(in.handle), name.c_str(), 0700) != 0) return Failed("mkdirat");
  return {};
}

// Flushing a file does not bring its name to the disk. For a replacement to last, the new file is
// flushed first, then renamed, then its folder synced.
Result<> SyncFolder(const Folder& folder) {
  if (::fsync(FdOf(folder.handle)) != 0) return Failed("fsync");
  return {};
}

// The folder's own handle is listed, read straight into a buffer here, as a directory stream
// reads it, which would open it again and allocate.
Result<> ListNamesIn(const Folder& folder, std::string_view prefix, bool again,
                     void (*found)(void* context, std::string_view name), void* context) {
  const int fd = FdOf(folder.handle);
  // The reading position belongs to the handle and stays at the end after a listing, so a second
  // one would find nothing without going back to the start.
  if (again && ::lseek(fd, 0, SEEK_SET) != 0) return Failed("lseek");
  // Aligned because the records are read in place through a dirent64 pointer.
  alignas(dirent64) std::array<char, 32768> entries;
  for (;;) {
    const ssize_t got = ::getdents64(fd, entries.data(), entries.size());
    if (got < 0) return Failed("getdents64");
    if (got == 0) return {};
    for (ssize_t at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const dirent64*>(entries.data() + at);
      // Records vary in length, so each tells where the next begins.
      at += entry->d_reclen;
      const std::string_view name(entry->d_name);
      // The name points into the buffer and is good only during this call; `found` must copy what
      // it keeps. "." and ".." come too where the prefix lets them.
      if (name.starts_with(prefix)) found(context, name);
    }
  }
}

Result<Handle> OpenIn(const Folder& in, const std::string& name, const OpenMode& mode) {
  const int fd = ::openat(FdOf(in.handle), name.c_str(), OpenFlags(mode),
                          static_cast<mode_t>(mode.permissions));
  if (fd < 0) return Failed("openat");
  return Handle{fd};
}

Result<FileInfo> InfoIn(const Folder& in, const std::string& name) {
  struct stat st {};
  // The link itself is looked at, so the caller sees FileKind::Link and decides whether to follow
  // it.
  if (::fstatat(FdOf(in.handle), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    return Failed("fstatat");
  }
  return InfoOfStat(st, "fstatat");
}

Result<> RenameIn(const Folder& in, const std::string& from, const std::string& to, Rename how) {
  const int folder = FdOf(in.handle);
  if (how == Rename::Replacing) {
    // The plain call, so that the common rename also works on file systems that lack the flags of
    // renameat2.
    if (::renameat(folder, from.c_str(), folder, to.c_str()) != 0) return Failed("renameat");
    return {};
  }
  // The kernel checks and renames in one step, so no other process can take the name in between. A
  // file system without the flag answers EINVAL, which CauseOf gives as NotSupported.
  const unsigned flags = how == Rename::Exchanging ? RENAME_EXCHANGE : RENAME_NOREPLACE;
  if (::renameat2(folder, from.c_str(), folder, to.c_str(), flags) != 0) {
    return Failed("renameat2");
  }
  return {};
}

Result<> RemoveIn(const Folder& in, const std::string& name) {
  // Flag 0 removes files and links, a link itself and not its target; a folder is refused.
  if (::unlinkat(FdOf(in.handle), name.c_str(), 0) != 0) return Failed("unlinkat");
  return {};
}

Result<std::size_t> WriteAt(Handle file, const char* bytes, std::size_t size, std::uint64_t at) {
  for (;;) {
    const ssize_t written = ::pwrite(FdOf(file), bytes, size, static_cast<off_t>(at));
    if (written >= 0) return static_cast<std::size_t>(written);
    // An interrupted pwrite has written nothing, so the same call is made again. A partial write
    // is returned instead: of 10 bytes at 100 with 4 written, the caller goes on with 6 at 104.
    if (errno != EINTR) return Failed("pwrite");
  }
}

// Bytes added by lengthening read as zeros.
Result<> Cut(Handle file, std::uint64_t size) {
  if (::ftruncate(FdOf(file), static_cast<off_t>(size)) != 0) return Failed("ftruncate");
  return {};
}

Result<> Flush(Handle file) {
  if (::fsync(FdOf(file)) != 0) return Failed("fsync");
  return {};
}

// The lock belongs to the opening, not the process: a second opening of the same file in this
// program is kept out as well. It goes when the last descriptor of that opening is closed.
Result<> Lock(Handle file) {
  if (::flock(FdOf(file), LOCK_EX | LOCK_NB) == 0) return {};
  // Interrupted: as though it were held, to be tried again.
  if (errno == EINTR) return Failure{EWOULDBLOCK, "flock"};
  return Failed("flock");
}

Result<> Unlock(Handle file) {
  if (::flock(FdOf(file), LOCK_UN) != 0) return Failed("flock");
  return {};
}

// Comes before SetMode where both are set, as a change of owner can clear the set-user-ID and
// set-group-ID bits.
Result<> SetOwner(Handle file, std::uint32_t owner, std::uint32_t group) {
  if (::fchown(FdOf(file), owner, group) != 0) return Failed("fchown");
  return {};
}

Result<> SetMode(Handle file, std::uint32_t mode) {
  // The umask does not apply here, unlike when a file is made.
  if (::fchmod(FdOf(file), static_cast<mode_t>(mode)) != 0) return Failed("fchmod");
  return {};
}

// A list or get call of the xattr family: the size asked first, then the data, until the
// buffer fits; empty where the file system keeps none.
template <class Call>
Result<std::string> ReadSized(std::string_view name, Call call) {
  for (;;) {
    // A size of 0 asks only how much room is needed. If that is 20 and the data grows to 30 before
    // the second call, that call fails with ERANGE and the next round asks again.
    const ssize_t size = call(nullptr, 0);
    if (size < 0) {
      if (errno == ENOTSUP) return std::string();
      return Failed(name);
    }
    // Returned here, since a second call with an empty buffer would only ask for the size again.
    if (size == 0) return std::string();
    std::string buffer(static_cast<std::size_t>(size), '\0');
    const ssize_t got = call(buffer.data(), buffer.size());
    if (got >= 0) {
      // The data may also have shrunk between the two calls.
      buffer.resize(static_cast<std::size_t>(got));
      return buffer;
    }
    if (errno != ERANGE) return Failed(name);  // it grew meanwhile: asked again
  }
}

Result<std::string> AttributeNames(Handle file) {
  return ReadSized("flistxattr", [&](char* buffer, std::size_t size) {
    return ::flistxattr(FdOf(file), buffer, size);
  });
}

Result<std::string> Attribute(Handle file, const char* name) {
  return ReadSized("fgetxattr", [&](char* buffer, std::size_t size) {
    return ::fgetxattr(FdOf(file), name, buffer, size);
  });
}

Result<> SetAttribute(Handle file, const char* name, std::string_view value) {
  // Flag 0 makes the attribute or replaces its value. The length is passed, so the value may hold
  // NULs.
  if (::fsetxattr(FdOf(file), name, value.data(), value.size(), 0) != 0) {
    return Failed("fsetxattr");
  }
  return {};
}

Result<> RemoveAttribute(Handle file, const char* name) {
  if (::fremovexattr(FdOf(file), name) != 0) return Failed("fremovexattr");
  return {};
}

Result<std::size_t> ReadAt(Handle file, char* into, std::size_t size, std::uint64_t at) {
  for (;;) {
    const ssize_t got = ::pread(FdOf(file), into, size, static_cast<off_t>(at));
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) return Failed("pread");
  }
}

Result<> Close(Handle file) {
  // Not tried again on EINTR: Linux has let go of the descriptor by then, and a second close could
  // hit a file opened since under the same number.
  if (::close(FdOf(file)) != 0) return Failed("close");
  return {};
}

std::string PackagedGamesFolder() { return "/usr/share/games"; }

std::string ProcessFolder() { return "/proc"; }

std::uint32_t UserId() { return ::getuid(); }
std::uint32_t EffectiveUserId() { return ::geteuid(); }
std::uint32_t ProcessId() { return static_cast<std::uint32_t>(::getpid()); }
// Only the child's handler is given. It cannot be taken back, so each call adds one for the rest
// of the process.
void AtFork(void (*reset)()) { (void)::pthread_atfork(nullptr, nullptr, reset); }

std::optional<bool> ProcessRuns(unsigned long) { return std::nullopt; }

std::optional<std::string> RegistryString(RegistryRoot, const char*, const char*) {
  return std::nullopt;
}

bool WindowOpen(const char*, const char*) { return false; }

// Guards the copies into and out of `bits` below, which keep signal.h out of the header.
static_assert(sizeof(sigset_t) <= sizeof(SignalMask::bits));

void HoldSignals(SignalMask& previous) {
  // Every signal, the real-time ones among them, whose default is to end the process; those
  // that stop it or do nothing may wait as well. SIGKILL and SIGSTOP cannot wait, and the
  // kernel delivers a fault of the program itself regardless.
  sigset_t held;
  sigfillset(&held);
  // A fault raised by the program while its signal is blocked ends the process without running a
  // handler, so these stay open.
  for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS}) sigdelset(&held, fault);
  sigset_t before;
  sigemptyset(&before);
  ::sigprocmask(SIG_BLOCK, &held, &before);
  std::memcpy(previous.bits, &before, sizeof before);
}

void ReleaseSignals(const SignalMask& previous) {
  // A write past the file-size limit, or one the other end no longer reads, fails as a write
  // and raises SIGXFSZ or SIGPIPE, which waits with the others: it is dropped, as an ignored
  // signal is, rather than end the process once it may come. The pending ones are asked for
  // once; only where one waits is it taken.
  sigset_t pending;
  // This comes before the old mask returns: once unblocked, a waiting SIGPIPE would be delivered
  // at once.
  if (::sigpending(&pending) == 0) {
    for (int dropped : {SIGXFSZ, SIGPIPE}) {
      if (sigismember(&pending, dropped) != 1) continue;
      sigset_t one;
      sigemptyset(&one);
      sigaddset(&one, dropped);
      // A zero timeout makes the call return at once even if the signal is no longer there.
      const timespec now{0, 0};
      ::sigtimedwait(&one, nullptr, &now);
    }
  }
  sigset_t before;
  std::memcpy(&before, previous.bits, sizeof before);
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

void Pause(unsigned milliseconds) {
  // Split because the nanoseconds must stay below a second: 1500 gives 1 s and 500,000,000 ns.
  const timespec pause{static_cast<time_t>(milliseconds / 1000),
                       static_cast<long>(milliseconds % 1000) * 1'000'000L};
  ::nanosleep(&pause, nullptr);
}

std::uint64_t Clock() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  // In nanoseconds: 2 s and 5 ns give 2,000,000,005. The seconds are widened before the product,
  // so it is worked out in 64 bits.
  return static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'000ULL +
         static_cast<std::uint64_t>(now.tv_nsec);
}

Result<> RandomBytes(unsigned char* into, std::size_t size) {
  // Fails with EAGAIN rather than wait while the system has yet to gather its first randomness.
  const ssize_t got = ::getrandom(into, size, GRND_NONBLOCK);
  if (got < 0) return Failed("getrandom");
  // A short count sets no errno, hence the code 0, which CauseOf gives as Other.
  if (static_cast<std::size_t>(got) != size) return Failure{0, "getrandom"};
  return {};
}

void* Reallocate(void* memory, std::size_t size) { return std::realloc(memory, size); }
void Release(void* memory) { std::free(memory); }

std::optional<std::string> FromUtf8(const std::string& text) { return text; }

}  // namespace

Cause CauseOf(int code) {
  switch (code) {
    case ENOENT:
      return Cause::NotFound;
    case EEXIST:
      return Cause::Exists;
    case EACCES:
    case EPERM:
      return Cause::Denied;
    case EROFS:
    case ETXTBSY:
      return Cause::ReadOnly;
    case EISDIR:
      return Cause::IsFolder;
    case ENOTDIR:
      return Cause::NotAFolder;
    case ELOOP:
      return Cause::Loop;
    // EAGAIN has the same value on Linux, so it comes here too; a case of its own would not
    // compile.
    case EWOULDBLOCK:
      return Cause::Held;
    // flock on a file system without locks; renameat2 where the file system lacks a flag.
    case ENOLCK:
    case EOPNOTSUPP:
    case ENOSYS:
    case EINVAL:
    case kNotSupported:
      return Cause::NotSupported;
    case EIO:
      return Cause::Io;
    default:
      return Cause::Other;
  }
}

// CauseOf gives the same cause back for each of these codes, except that Other shares EIO with Io
// and so comes back as Io.
int CodeOf(Cause cause) {
  switch (cause) {
    case Cause::NotFound:
      return ENOENT;
    case Cause::Exists:
      return EEXIST;
    case Cause::Denied:
      return EACCES;
    case Cause::ReadOnly:
      return EROFS;
    case Cause::IsFolder:
      return EISDIR;
    case Cause::NotAFolder:
      return ENOTDIR;
    case Cause::Loop:
      return ELOOP;
    case Cause::Held:
      return EWOULDBLOCK;
    case Cause::NotSupported:
      return ENOSYS;
    case Cause::Io:
    case Cause::Other:
      break;
  }
  return EIO;
}

// The entries must keep the order in which Calls declares them, and one left out would be a null
// pointer without an error. The table is not const, since tests write to it.
Calls calls = {
    .variable = Variable,
    .enterFolder = EnterFolder,
    .fullPath = FullPath,
    .kindOf = KindOf,
    .listFolder = ListFolder,
    .openNamed = OpenNamed,
    .linkTarget = LinkTarget,
    .infoNamed = InfoNamed,
    .openFolder = OpenFolder,
    .openFolderWithoutLinks = OpenFolderWithoutLinks,
    .openFolderIn = OpenFolderIn,
    .reachIn = ReachIn,
    .linkText = LinkText,
    .makeFolderIn = MakeFolderIn,
    .syncFolder = SyncFolder,
    .listNamesIn = ListNamesIn,
    .openIn = OpenIn,
    .infoIn = InfoIn,
    .renameIn = RenameIn,
    .removeIn = RemoveIn,
    .infoOf = InfoOf,
    .readAt = ReadAt,
    .writeAt = WriteAt,
    .cut = Cut,
    .flush = Flush,
    .close = Close,
    .lock = Lock,
    .unlock = Unlock,
    .setOwner = SetOwner,
    .setMode = SetMode,
    .attributeNames = AttributeNames,
    .attribute = Attribute,
    .setAttribute = SetAttribute,
    .removeAttribute = RemoveAttribute,
    .packagedGamesFolder = PackagedGamesFolder,
    .processFolder = ProcessFolder,
    .userId = UserId,
    .effectiveUserId = EffectiveUserId,
    .processId = ProcessId,
    .atFork = AtFork,
    .processRuns = ProcessRuns,
    .registryString = RegistryString,
    .windowOpen = WindowOpen,
    .holdSignals = HoldSignals,
    .releaseSignals = ReleaseSignals,
    .pause = Pause,
    .clock = Clock,
    .randomBytes = RandomBytes,
    .reallocate = Reallocate,
    .release = Release,
    .fromUtf8 = FromUtf8,
};

}  // namespace os
