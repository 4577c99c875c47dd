// The system's calls on Windows: the table of calls.h. ANSI calls where a path is the program's
// own (bytes of the system's code page), wide ones where it takes the long form.
#include <windows.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <cwchar>
#include <string_view>
#include <utility>

#include "os/calls.h"
#include "os/paths.h"

namespace os {

namespace {

Failure Failed(std::string_view call) { return Failure{static_cast<int>(::GetLastError()), call}; }

HANDLE HandleOf(Handle handle) { return reinterpret_cast<HANDLE>(handle); }
Handle HandleFrom(HANDLE handle) { return reinterpret_cast<Handle>(handle); }

Result<std::string> Variable(const char* name) {
  std::string value(MAX_PATH, '\0');
  DWORD length = ::GetEnvironmentVariableA(name, value.data(), static_cast<DWORD>(value.size()));
  if (length >= value.size()) {  // too small: the length asked for counts the NUL
    value.resize(length);
    length = ::GetEnvironmentVariableA(name, value.data(), static_cast<DWORD>(value.size()));
  }
  if (length == 0 || length >= value.size())
    return Failure{ERROR_ENVVAR_NOT_FOUND, "GetEnvironmentVariableA"};
  value.resize(length);
  return value;
}

Result<> EnterFolder(const std::string& path) {
  if (!::SetCurrentDirectoryA(path.c_str())) return Failed("SetCurrentDirectoryA");
  return {};
}

std::string FullPath(const std::string& path) {
  std::string full(MAX_PATH, '\0');
  DWORD length =
      ::GetFullPathNameA(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  if (length >= full.size()) {
    full.resize(length);
    length =
        ::GetFullPathNameA(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  }
  if (length == 0 || length >= full.size()) return path;
  full.resize(length);
  return full;
}

EntryKind KindOf(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return EntryKind::Missing;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryKind::Folder : EntryKind::Other;
}

Result<std::vector<FolderEntry>> ListFolder(const std::string& path, std::size_t most) {
  const std::string pattern =
      path.empty() ? std::string("*") : path + (path.ends_with('\\') ? "*" : "\\*");
  WIN32_FIND_DATAA found{};
  HANDLE search = ::FindFirstFileA(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return Failed("FindFirstFileA");
  std::vector<FolderEntry> entries;
  do {
    const std::string_view name(found.cFileName);
    if (name == "." || name == "..") continue;
    if (entries.size() == most) break;
    // A junction or a folder's link shows as a folder, as the game's listing takes it; a folder
    // holds no FIFOs or devices, so anything else is a file.
    const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    entries.push_back({std::string(name), isFolder, !isFolder});
  } while (::FindNextFileA(search, &found));
  ::FindClose(search);
  return entries;
}

DWORD Disposition(OpenMode::Create create) {
  switch (create) {
    case OpenMode::Create::New:
      return CREATE_NEW;
    case OpenMode::Create::Emptied:
      return CREATE_ALWAYS;
    case OpenMode::Create::Existing:
      break;
  }
  return OPEN_EXISTING;
}

Result<Handle> OpenNamed(const std::string& path, const OpenMode& mode) {
  const DWORD access =
      mode.access == OpenMode::Access::ReadWrite ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
  const DWORD share = mode.shared ? FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE : 0;
  DWORD flags = mode.attributes != 0 ? mode.attributes : FILE_ATTRIBUTE_NORMAL;
  if (mode.ownLink) flags |= FILE_FLAG_OPEN_REPARSE_POINT;
  const HANDLE file =
      ::CreateFileA(path.c_str(), access, share, nullptr, Disposition(mode.create), flags, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Failed("CreateFileA");
  return HandleFrom(file);
}

Result<std::string> LinkTarget(const std::string&) { return Failure{kNotSupported, "readlink"}; }

// The attributes a file made in another's place takes over from it; read-only is refused
// before.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

Result<FileInfo> InfoOf(Handle file) {
  BY_HANDLE_FILE_INFORMATION found{};
  if (!::GetFileInformationByHandle(HandleOf(file), &found)) {
    return Failed("GetFileInformationByHandle");
  }
  FileInfo info;
  info.call = "GetFileInformationByHandle";
  info.id = {found.dwVolumeSerialNumber,
             std::uint64_t{found.nFileIndexHigh} << 32 | found.nFileIndexLow};
  info.size = std::uint64_t{found.nFileSizeHigh} << 32 | found.nFileSizeLow;
  info.kind = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ? FileKind::Link
              : (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0   ? FileKind::Folder
                                                                           : FileKind::Regular;
  info.links = found.nNumberOfLinks;
  info.attributes = found.dwFileAttributes & kKeptAttributes;
  info.readOnly = (found.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  return info;
}

// A path of the system's code page in the long-path form ("\\?\", the full path, UTF-16),
// which the wide calls take beyond MAX_PATH: the names a save makes beside a file are longer
// than the file's own, whose path may come close to that limit. Room for any name beside a
// file whose own path fits MAX_PATH; empty where it does not fit.
struct LongPath {
  std::array<wchar_t, 2 * MAX_PATH> text{};
  const wchar_t* c_str() const { return text.data(); }
};

LongPath LongPathOf(std::string_view path) {
  constexpr DWORD kRoom = 2 * MAX_PATH;
  LongPath wide;
  const int size = static_cast<int>(path.size());
  if (path.size() >= kRoom ||
      ::MultiByteToWideChar(CP_ACP, 0, path.data(), size, wide.text.data(), kRoom - 1) != size) {
    return LongPath{};
  }
  LongPath full;
  const DWORD length = ::GetFullPathNameW(wide.c_str(), kRoom, full.text.data(), nullptr);
  if (length == 0 || length >= kRoom) return LongPath{};
  const wchar_t* rest = full.c_str();
  const wchar_t* prefix = L"\\\\?\\";
  if (rest[0] == L'\\' && rest[1] == L'\\') {
    if (rest[2] == L'?' || rest[2] == L'.') return full;  // a device path already
    prefix = L"\\\\?\\UNC\\";                             // \\server\share: \\?\UNC\server\share
    rest += 2;
  }
  const std::size_t prefixLength = std::wcslen(prefix);
  const std::size_t restLength = std::wcslen(rest);
  LongPath result;
  if (prefixLength + restLength >= kRoom) return result;
  std::wmemcpy(result.text.data(), prefix, prefixLength);
  std::wmemcpy(result.text.data() + prefixLength, rest, restLength + 1);
  return result;
}

LongPath LongPathIn(const Folder& in, std::string_view name) {
  return LongPathOf(JoinPath(in.path, name));
}

std::string Narrow(const wchar_t* name) {
  std::string narrow(static_cast<std::size_t>(
                         ::WideCharToMultiByte(CP_ACP, 0, name, -1, nullptr, 0, nullptr, nullptr)),
                     '\0');
  ::WideCharToMultiByte(CP_ACP, 0, name, -1, narrow.data(), static_cast<int>(narrow.size()),
                        nullptr, nullptr);
  if (!narrow.empty()) narrow.pop_back();  // the NUL
  return narrow;
}

// Folders are not held open: a folder is its path.
Result<Handle> OpenFolder(const std::string&) { return Failure{kNotSupported, "CreateFileW"}; }
Result<Handle> OpenFolderIn(const Folder&, const std::string&) {
  return Failure{kNotSupported, "CreateFileW"};
}
Result<Handle> ReachIn(Handle, const std::string&) { return Failure{kNotSupported, "CreateFileW"}; }
Result<Link> LinkText(Handle) { return Failure{kNotSupported, "DeviceIoControl"}; }

Result<FileInfo> InfoNamed(const std::string& path) {
  const HANDLE file = ::CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Failed("CreateFileA");
  Result<FileInfo> info = InfoOf(HandleFrom(file));
  ::CloseHandle(file);
  return info;
}

Result<> MakeFolderIn(const Folder& in, const std::string& name) {
  if (!::CreateDirectoryW(LongPathIn(in, name).c_str(), nullptr)) {
    return Failed("CreateDirectoryW");
  }
  return {};
}

// MOVEFILE_WRITE_THROUGH returns only once a move is on disk, folder entry included.
Result<> SyncFolder(const Folder&) { return {}; }

Result<> ListNamesIn(const Folder& folder, std::string_view prefix, bool,
                     void (*found)(void* context, std::string_view name), void* context) {
  WIN32_FIND_DATAW entry{};
  const HANDLE search =
      ::FindFirstFileW(LongPathIn(folder, std::string(prefix) + "*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) {
    if (::GetLastError() == ERROR_FILE_NOT_FOUND) return {};
    return Failed("FindFirstFileW");
  }
  do {
    found(context, Narrow(entry.cFileName));
  } while (::FindNextFileW(search, &entry));
  ::FindClose(search);
  return {};
}

DWORD AccessOf(const OpenMode& mode) {
  return mode.access == OpenMode::Access::ReadWrite ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
}
DWORD ShareOf(const OpenMode& mode) {
  return mode.shared ? FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE : 0;
}
DWORD FlagsOf(const OpenMode& mode) {
  DWORD flags = mode.attributes != 0 ? mode.attributes : FILE_ATTRIBUTE_NORMAL;
  if (mode.ownLink) flags |= FILE_FLAG_OPEN_REPARSE_POINT;
  return flags;
}

Result<Handle> OpenIn(const Folder& in, const std::string& name, const OpenMode& mode) {
  const HANDLE file = ::CreateFileW(LongPathIn(in, name).c_str(), AccessOf(mode), ShareOf(mode),
                                    nullptr, Disposition(mode.create), FlagsOf(mode), nullptr);
  if (file == INVALID_HANDLE_VALUE) return Failed("CreateFileW");
  return HandleFrom(file);
}

// Opened for its attributes alone, which shuts out no one and which no holder shuts out; a link
// is followed, as every opening of the program's files here follows it.
Result<FileInfo> InfoIn(const Folder& in, const std::string& name) {
  const HANDLE file = ::CreateFileW(LongPathIn(in, name).c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Failed("CreateFileW");
  Result<FileInfo> info = InfoOf(HandleFrom(file));
  ::CloseHandle(file);
  return info;
}

Result<> RenameIn(const Folder& in, const std::string& from, const std::string& to, Rename how) {
  if (how == Rename::Exchanging) return Failure{kNotSupported, "MoveFileExW"};
  const DWORD flags =
      MOVEFILE_WRITE_THROUGH | (how == Rename::Replacing ? MOVEFILE_REPLACE_EXISTING : 0);
  if (!::MoveFileExW(LongPathIn(in, from).c_str(), LongPathIn(in, to).c_str(), flags)) {
    return Failed("MoveFileExW");
  }
  return {};
}

Result<> RemoveIn(const Folder& in, const std::string& name) {
  if (!::DeleteFileW(LongPathIn(in, name).c_str())) return Failed("DeleteFileW");
  return {};
}

// A handle not opened for overlapped calls reads at the offset it is given, and waits until
// that is done; a file gives fewer bytes than asked for only at its end.
Result<std::size_t> ReadAt(Handle file, char* into, std::size_t size, std::uint64_t at) {
  OVERLAPPED where{};
  where.Offset = static_cast<DWORD>(at);
  where.OffsetHigh = static_cast<DWORD>(at >> 32);
  DWORD read = 0;
  // At an offset, the end is told as an error.
  if (!::ReadFile(HandleOf(file), into, static_cast<DWORD>(std::min<std::size_t>(size, MAXDWORD)),
                  &read, &where) &&
      ::GetLastError() != ERROR_HANDLE_EOF) {
    return Failed("ReadFile");
  }
  return std::size_t{read};
}

Result<std::size_t> WriteAt(Handle file, const char* bytes, std::size_t size, std::uint64_t at) {
  OVERLAPPED where{};
  where.Offset = static_cast<DWORD>(at);
  where.OffsetHigh = static_cast<DWORD>(at >> 32);
  DWORD written = 0;
  if (!::WriteFile(HandleOf(file), bytes, static_cast<DWORD>(std::min<std::size_t>(size, MAXDWORD)),
                   &written, &where)) {
    return Failed("WriteFile");
  }
  return std::size_t{written};
}

Result<> Cut(Handle file, std::uint64_t size) {
  LARGE_INTEGER end{};
  end.QuadPart = static_cast<LONGLONG>(size);
  if (!::SetFilePointerEx(HandleOf(file), end, nullptr, FILE_BEGIN)) {
    return Failed("SetFilePointerEx");
  }
  if (!::SetEndOfFile(HandleOf(file))) return Failed("SetEndOfFile");
  return {};
}

Result<> Flush(Handle file) {
  if (!::FlushFileBuffers(HandleOf(file))) return Failed("FlushFileBuffers");
  return {};
}

Result<> Close(Handle file) {
  if (!::CloseHandle(HandleOf(file))) return Failed("CloseHandle");
  return {};
}

// An opening that shares nothing keeps every other opening out: that is the lock.
Result<> Lock(Handle) { return Failure{kNotSupported, "LockFileEx"}; }
Result<> Unlock(Handle) { return Failure{kNotSupported, "UnlockFileEx"}; }

// A file's attributes are given as it is made; its security is its folder's.
Result<> SetOwner(Handle, std::uint32_t, std::uint32_t) {
  return Failure{kNotSupported, "SetSecurityInfo"};
}
Result<> SetMode(Handle, std::uint32_t) { return Failure{kNotSupported, "SetSecurityInfo"}; }
Result<std::string> AttributeNames(Handle) { return std::string(); }
Result<std::string> Attribute(Handle, const char*) { return std::string(); }
Result<> SetAttribute(Handle, const char*, std::string_view) {
  return Failure{kNotSupported, "SetFileInformationByHandle"};
}
Result<> RemoveAttribute(Handle, const char*) {
  return Failure{kNotSupported, "SetFileInformationByHandle"};
}
std::string PackagedGamesFolder() { return {}; }

std::string ProcessFolder() { return {}; }

std::uint32_t UserId() { return 0; }
std::uint32_t EffectiveUserId() { return 0; }
std::uint32_t ProcessId() { return ::GetCurrentProcessId(); }
void AtFork(void (*)()) {}

// Only a process this user may open: another user's is not the player's game. The name is not
// asked: that would need a call that Windows before Vista lacks, or psapi, a new import.
std::optional<bool> ProcessRuns(unsigned long id) {
  if (id == 0 || id > static_cast<unsigned long>(INT_MAX)) return false;
  HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
  if (process == nullptr) return false;
  const bool running = ::WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  ::CloseHandle(process);
  return running;
}

// advapi32's three calls, imported: check_executable.cmake lets through no other of that DLL.
std::optional<std::string> RegistryString(RegistryRoot root, const char* key, const char* value) {
  HKEY opened = nullptr;
  if (::RegOpenKeyExA(root == RegistryRoot::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER,
                      key, 0, KEY_QUERY_VALUE | KEY_WOW64_32KEY, &opened) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  std::optional<std::string> text;
  DWORD type = 0;
  DWORD size = 0;
  if (::RegQueryValueExA(opened, value, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
      type == REG_SZ && size > 0) {
    std::string bytes(size, '\0');
    if (::RegQueryValueExA(opened, value, nullptr, &type, reinterpret_cast<BYTE*>(bytes.data()),
                           &size) == ERROR_SUCCESS) {
      // The stored string need not end in its NUL, nor hold only one.
      bytes.resize(std::min<std::size_t>(size, bytes.size()));
      bytes.resize(std::min(bytes.find('\0'), bytes.size()));
      if (!bytes.empty()) text = std::move(bytes);
    }
  }
  ::RegCloseKey(opened);
  return text;
}

bool WindowOpen(const char* windowClass, const char* title) {
  return ::FindWindowA(windowClass, title) != nullptr;
}

// A Windows program is asked to end through its messages, which wait anyway while a save runs.
void HoldSignals(SignalMask&) {}
void ReleaseSignals(const SignalMask&) {}

void Pause(unsigned milliseconds) { ::Sleep(milliseconds); }

std::uint64_t Clock() {
  LARGE_INTEGER counter{};
  ::QueryPerformanceCounter(&counter);
  return static_cast<std::uint64_t>(counter.QuadPart);
}

// The system's random source lives in advapi32, of which the program imports only the
// registry's calls.
Result<> RandomBytes(unsigned char*, std::size_t) { return Failure{kNotSupported, "RtlGenRandom"}; }

void* Reallocate(void* memory, std::size_t size) { return std::realloc(memory, size); }
void Release(void* memory) { std::free(memory); }

std::optional<std::string> FromUtf8(const std::string& text) {
  if (text.empty()) return std::string();
  const int size = static_cast<int>(text.size());
  const int wide =
      ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  if (wide <= 0) return std::nullopt;
  std::wstring characters(static_cast<std::size_t>(wide), L'\0');
  ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, characters.data(), wide);
  BOOL replaced = FALSE;
  const int length = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, characters.data(), wide,
                                           nullptr, 0, nullptr, &replaced);
  if (length <= 0 || replaced) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, characters.data(), wide, bytes.data(), length,
                        nullptr, &replaced);
  if (replaced) return std::nullopt;
  return bytes;
}

}  // namespace

Cause CauseOf(int code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_ENVVAR_NOT_FOUND:
      return Cause::NotFound;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return Cause::Exists;
    case ERROR_ACCESS_DENIED:
      return Cause::Denied;
    case ERROR_WRITE_PROTECT:
      return Cause::ReadOnly;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return Cause::Held;
    case ERROR_NOT_SUPPORTED:
    case kNotSupported:
      return Cause::NotSupported;
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
      return Cause::Io;
    default:
      return Cause::Other;
  }
}

int CodeOf(Cause cause) {
  switch (cause) {
    case Cause::NotFound:
      return ERROR_FILE_NOT_FOUND;
    case Cause::Exists:
      return ERROR_FILE_EXISTS;
    case Cause::Denied:
      return ERROR_ACCESS_DENIED;
    case Cause::ReadOnly:
      return ERROR_WRITE_PROTECT;
    case Cause::Held:
      return ERROR_SHARING_VIOLATION;
    case Cause::NotSupported:
      return ERROR_NOT_SUPPORTED;
    case Cause::IsFolder:
    case Cause::NotAFolder:
    case Cause::Loop:
    case Cause::Io:
    case Cause::Other:
      break;
  }
  return ERROR_WRITE_FAULT;
}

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
    .openFolderWithoutLinks = OpenFolder,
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
