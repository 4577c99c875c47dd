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

// What an open file is.
struct FileInfo {
  FileId id;
  std::uint64_t size = 0;
  FileKind kind = FileKind::Other;
  std::uint64_t links = 1;  // its names
  // POSIX: its owner, group and permission bits (07777); Windows: its attributes.
  std::uint32_t owner = 0;
  std::uint32_t group = 0;
  std::uint32_t mode = 0;
  std::uint32_t attributes = 0;
};

// What a path names, links followed: a dangling link names nothing.
enum class EntryKind { None, Folder, Other };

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

  // The variable's value; none where it is unset or empty.
  std::optional<std::string> (*variable)(const char* name);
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

  // An open file.

  Result<FileInfo> (*infoOf)(Handle file);
  // Up to `size` bytes at `at`, in one read: fewer, 0 at the end.
  Result<std::size_t> (*readAt)(Handle file, char* into, std::size_t size, std::uint64_t at);
  // Closes it, also where it reports a failure.
  Result<> (*close)(Handle file);

  // The folder the system's packages install games' data in, each game in a folder of its own
  // (Debian's /usr/share/games); empty where there is none.
  std::string (*packagedGamesFolder)();

  // Processes.

  // The folder the system lists its processes in, each in a folder named by its id (Linux's
  // /proc); empty where there is none.
  std::string (*processFolder)();
  // The user's id, as the process folder gives it (its real one).
  std::uint32_t (*userId)();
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
