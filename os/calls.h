// Every call Tagsmith makes to the system, beside the drawing and the toolkits of the backends:
// one table of function pointers, one instance per system (calls_posix.cpp, calls_win32.cpp),
// which are the only code that names a system call. Each entry makes one call, or the few that
// one operation of the system takes, and decides nothing: which call to make, how often, and
// what a failure means is decided above, once for every system. An entry a system has no call
// for says so (kNotSupported, or no answer), and the code above takes that case too.
//
// A test puts its own functions in place of entries (ReplacedCalls), as SQLite's aSyscall[].
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "os/result.h"

namespace os {

// The code of an entry whose system has no such call.
inline constexpr int kNotSupported = -1;

// An open file or folder: a descriptor, or a HANDLE; kNoHandle is neither.
using Handle = std::intptr_t;
inline constexpr Handle kNoHandle = -1;

// A folder: open, where the system holds folders open and names a file relative to one (POSIX);
// else only its path, by which the names in it are found (Windows). The path is the folder's
// as the program found it, for messages and for what has no handle.
struct Folder {
  Handle handle = kNoHandle;
  std::string path;
};

// How a file is opened.
struct OpenMode {
  enum class Access { Read, ReadWrite };
  enum class Create {
    Existing,  // it must be there
    New,       // made, and only where nothing has the name
    Emptied,   // made, or emptied where it is there
  };
  Access access = Access::Read;
  Create create = Create::Existing;
  // Others may read, write and remove it while it is open (where the system lets an opening
  // shut them out: Windows); otherwise no one else may open it meanwhile.
  bool shared = false;
  // A link in the name's place is opened itself (POSIX fails, Windows opens the link), not
  // followed.
  bool ownLink = false;
  // For a new file: the permission bits (POSIX, less the umask's) and the attributes (Windows).
  std::uint32_t permissions = 0600;
  std::uint32_t attributes = 0;
};

// Which file it is, for as long as it exists: its device and inode, or its volume and index.
struct FileId {
  std::uint64_t device = 0;
  std::uint64_t index = 0;
  bool operator==(const FileId&) const = default;
};

enum class FileKind { Regular, Folder, Link, Other };

// What a file is.
struct FileInfo {
  FileId id;
  std::uint64_t size = 0;
  FileKind kind = FileKind::Other;
  std::uint64_t links = 1;  // its names
  // POSIX: its owner, group and permission bits (07777).
  std::uint32_t owner = 0;
  std::uint32_t group = 0;
  std::uint32_t mode = 0;
  // Windows: the attributes that a file made in its place is given (hidden, system, archive,
  // not indexed), and whether it is marked read-only.
  std::uint32_t attributes = 0;
  bool readOnly = false;
  // The call that told it, for a refusal by what it told (code 0).
  std::string_view call;
};

// What a link names, and the call that read it.
struct Link {
  std::string text;
  std::string_view call;
};

enum class Rename {
  Replacing,     // over what has the new name
  NotReplacing,  // fails (Cause::Exists) where something has it
  Exchanging,    // the two swap names (Linux; elsewhere kNotSupported)
};

// What a failure's code means, where the code above decides by it.
enum class Cause {
  Other,
  NotFound,      // no such file or folder
  Exists,        // the name is taken
  Denied,        // the user may not (the file, or the folder: a new name in it)
  ReadOnly,      // the file system, or a program running from the file, takes no write
  IsFolder,      // a folder where a file was asked for
  NotAFolder,    // a file where a folder was asked for
  Loop,          // a link where none was to be followed
  Held,          // another holds it: a lock, or an opening that shares nothing
  NotSupported,  // the system, or the file system, has no such call
  Io,            // the device failed
};
Cause CauseOf(int code);
// A code of this cause, as the system gives it (for the tests, which fail calls with it).
int CodeOf(Cause cause);

// The signals a process holds, as it held them before.
struct SignalMask {
  alignas(8) unsigned char bits[128];
};

// What a path names, links followed: a dangling link names nothing.
enum class EntryKind { Missing, Folder, Other };

// A name in a folder, and whether it is a folder or a plain file itself, links followed (a
// FIFO, a device, a dangling link is neither).
struct FolderEntry {
  std::string name;
  bool isFolder;
  bool isPlainFile = false;
};

enum class RegistryRoot { LocalMachine, CurrentUser };

struct Calls {
  // The environment and the current folder.

  // The variable's value; NotFound where it is unset or empty.
  Result<std::string> (*variable)(const char* name);
  // Makes the folder the current one.
  Result<> (*enterFolder)(const std::string& path);
  // The path as an absolute one, for the user to read; the path itself where that fails.
  std::string (*fullPath)(const std::string& path);

  // Files and folders, named by a path.

  EntryKind (*kindOf)(const std::string& path);
  // The folder's names but "." and "..", at most `most` of them (which, of a folder that holds
  // more, is the system's choice); a path that is empty is the current folder.
  Result<std::vector<FolderEntry>> (*listFolder)(const std::string& path, std::size_t most);
  Result<Handle> (*openNamed)(const std::string& path, const OpenMode& mode);
  // What the link at `path` names (POSIX; elsewhere kNotSupported).
  Result<std::string> (*linkTarget)(const std::string& path);

  // What the path names, links followed.
  Result<FileInfo> (*infoNamed)(const std::string& path);

  // Folders, and names in a folder: POSIX calls relative to the folder's handle, so that a link
  // swapped in along its path meanwhile changes nothing; Windows calls by the long path
  // ("\\?\"), which reaches past MAX_PATH.

  // The folder, open for reading (kNotSupported where folders are not held open).
  Result<Handle> (*openFolder)(const std::string& path);
  // The same, where no link is on the way to it (Linux's RESOLVE_NO_SYMLINKS, since 5.6); a
  // failure of any kind (a link, an older kernel, no such folder) says nothing more.
  Result<Handle> (*openFolderWithoutLinks)(const std::string& path);
  // The folder `name` in `in`, open for reading (POSIX).
  Result<Handle> (*openFolderIn)(const Folder& in, const std::string& name);
  // A handle of the entry `name` in `in` (kNoHandle: the root where `name` starts with '/',
  // else the current folder) that reaches it without reading it, a link itself included
  // (POSIX's O_PATH); and the text of such a link.
  Result<Handle> (*reachIn)(Handle in, const std::string& name);
  Result<Link> (*linkText)(Handle link);
  // Makes the folder `name` in `in`, for its owner alone.
  Result<> (*makeFolderIn)(const Folder& in, const std::string& name);
  // Brings the folder's changed names to the disk, where its system needs that asked (a rename
  // on Windows is written through already).
  Result<> (*syncFolder)(const Folder& folder);
  // Calls `found` with each name in the folder that starts with `prefix`; `again` where this
  // handle of it was listed before.
  Result<> (*listNamesIn)(const Folder& folder, std::string_view prefix, bool again,
                          void (*found)(void* context, std::string_view name), void* context);
  Result<Handle> (*openIn)(const Folder& in, const std::string& name, const OpenMode& mode);
  // What `name` in `in` is: where links are the program's to follow (POSIX), a link itself where
  // it is one; elsewhere what the system's own openings find by the name.
  Result<FileInfo> (*infoIn)(const Folder& in, const std::string& name);
  Result<> (*renameIn)(const Folder& in, const std::string& from, const std::string& to,
                       Rename how);
  Result<> (*removeIn)(const Folder& in, const std::string& name);

  // An open file.

  Result<FileInfo> (*infoOf)(Handle file);
  // Up to `size` bytes at `at`, in one read: fewer, 0 at the end.
  Result<std::size_t> (*readAt)(Handle file, char* into, std::size_t size, std::uint64_t at);
  // Some of `size` bytes at `at`, in one write: how many.
  Result<std::size_t> (*writeAt)(Handle file, const char* bytes, std::size_t size,
                                 std::uint64_t at);
  // Cuts the file, or lengthens it, to `size` bytes.
  Result<> (*cut)(Handle file, std::uint64_t size);
  // Brings what was written to the disk.
  Result<> (*flush)(Handle file);
  // Closes it, also where it reports a failure.
  Result<> (*close)(Handle file);
  // Takes its lock without waiting: Cause::Held where another holds it, NotSupported where its
  // file system has none, or the system keeps others out by an opening that shares nothing
  // instead (Windows). And lets go of it.
  Result<> (*lock)(Handle file);
  Result<> (*unlock)(Handle file);

  // What a file is besides its bytes (POSIX): its owner and group, its permission bits, and its
  // extended attributes, their names NUL-separated (none where the file system keeps none).
  Result<> (*setOwner)(Handle file, std::uint32_t owner, std::uint32_t group);
  Result<> (*setMode)(Handle file, std::uint32_t mode);
  Result<std::string> (*attributeNames)(Handle file);
  Result<std::string> (*attribute)(Handle file, const char* name);
  Result<> (*setAttribute)(Handle file, const char* name, std::string_view value);
  Result<> (*removeAttribute)(Handle file, const char* name);

  // The folder the system's packages install games' data in, each game in a folder of its own
  // (Debian's /usr/share/games); empty where there is none.
  std::string (*packagedGamesFolder)();

  // Processes.

  // The folder the system lists its processes in, each in a folder named by its id (Linux's
  // /proc); empty where there is none.
  std::string (*processFolder)();
  // The user's id, as the process folder gives it (its real one); and the one files are made
  // with and checked against (its effective one).
  std::uint32_t (*userId)();
  std::uint32_t (*effectiveUserId)();
  std::uint32_t (*processId)();
  // Calls `reset` in the child of a fork, before it goes on (POSIX).
  void (*atFork)(void (*reset)());
  // Whether the process with this id runs and is this user's to open; none where the system
  // tells that only through the process folder.
  std::optional<bool> (*processRuns)(unsigned long id);

  // The registry (Windows): the value's string in the system's code page, read in the 32-bit
  // view; none where the key or the value is missing, is no string, or is empty, or the system
  // has no registry.
  std::optional<std::string> (*registryString)(RegistryRoot root, const char* key,
                                               const char* value);

  // Windows of other programs: whether a top-level window of this class, and where `title` is
  // not null of that title, is open; false where the system tells no windows (POSIX).
  bool (*windowOpen)(const char* windowClass, const char* title);

  // Signals (POSIX): holds every signal that would end the process but a fault of its own,
  // keeping the mask as it was; then puts it back, dropping the SIGXFSZ and SIGPIPE that a write
  // raised meanwhile, as though they were ignored.
  void (*holdSignals)(SignalMask& previous);
  void (*releaseSignals)(const SignalMask& previous);

  // Time and chance.
  void (*pause)(unsigned milliseconds);
  // A count that grows with the time, in the system's own unit.
  std::uint64_t (*clock)();
  // Bytes from the system's random source, where it has one the program may call.
  Result<> (*randomBytes)(unsigned char* into, std::size_t size);

  // Memory: the C library's realloc and free.
  void* (*reallocate)(void* memory, std::size_t size);
  void (*release)(void* memory);

  // Text: a UTF-8 text in the system's code page; none where it holds a character the code page
  // lacks, or is no UTF-8. Where names are UTF-8 themselves, the text as it is.
  std::optional<std::string> (*fromUtf8)(const std::string& text);
};

// The calls the program makes: the system's, unless a test put others in.
extern Calls calls;

// For the tests: the table as it was once this goes, whatever entries were replaced meanwhile.
class ReplacedCalls {
 public:
  ReplacedCalls() : saved_(calls) {}
  ~ReplacedCalls() { calls = saved_; }
  ReplacedCalls(const ReplacedCalls&) = delete;
  ReplacedCalls& operator=(const ReplacedCalls&) = delete;

 private:
  Calls saved_;
};

}  // namespace os
