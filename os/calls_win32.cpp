// The system's calls on Windows: the table of calls.h. ANSI calls where a path is the program's
// own (bytes of the system's code page), wide ones where it takes the long form.
#include <windows.h>

#include <algorithm>
#include <climits>
#include <string_view>
#include <utility>

#include "os/calls.h"

namespace os {

namespace {

Failure Failed(std::string_view call) { return Failure{static_cast<int>(::GetLastError()), call}; }

HANDLE HandleOf(Handle handle) { return reinterpret_cast<HANDLE>(handle); }
Handle HandleFrom(HANDLE handle) { return reinterpret_cast<Handle>(handle); }

std::optional<std::string> Variable(const char* name) {
  std::string value(MAX_PATH, '\0');
  DWORD length = ::GetEnvironmentVariableA(name, value.data(), static_cast<DWORD>(value.size()));
  if (length >= value.size()) {  // too small: the length asked for counts the NUL
    value.resize(length);
    length = ::GetEnvironmentVariableA(name, value.data(), static_cast<DWORD>(value.size()));
  }
  if (length == 0 || length >= value.size()) return std::nullopt;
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
  if (attributes == INVALID_FILE_ATTRIBUTES) return EntryKind::None;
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

Result<FileInfo> InfoOf(Handle file) {
  BY_HANDLE_FILE_INFORMATION found{};
  if (!::GetFileInformationByHandle(HandleOf(file), &found)) {
    return Failed("GetFileInformationByHandle");
  }
  FileInfo info;
  info.id = {found.dwVolumeSerialNumber,
             std::uint64_t{found.nFileIndexHigh} << 32 | found.nFileIndexLow};
  info.size = std::uint64_t{found.nFileSizeHigh} << 32 | found.nFileSizeLow;
  info.kind = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ? FileKind::Link
              : (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0   ? FileKind::Folder
                                                                           : FileKind::Regular;
  info.links = found.nNumberOfLinks;
  info.attributes = found.dwFileAttributes;
  return info;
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

Result<> Close(Handle file) {
  if (!::CloseHandle(HandleOf(file))) return Failed("CloseHandle");
  return {};
}

std::string PackagedGamesFolder() { return {}; }

std::string ProcessFolder() { return {}; }

std::uint32_t UserId() { return 0; }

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

Calls calls = {
    .variable = Variable,
    .enterFolder = EnterFolder,
    .fullPath = FullPath,
    .kindOf = KindOf,
    .listFolder = ListFolder,
    .openNamed = OpenNamed,
    .linkTarget = LinkTarget,
    .infoOf = InfoOf,
    .readAt = ReadAt,
    .close = Close,
    .packagedGamesFolder = PackagedGamesFolder,
    .processFolder = ProcessFolder,
    .userId = UserId,
    .processRuns = ProcessRuns,
    .registryString = RegistryString,
    .windowOpen = WindowOpen,
    .fromUtf8 = FromUtf8,
};

}  // namespace os
