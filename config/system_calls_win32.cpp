#include <windows.h>

#include <algorithm>
#include <climits>
#include <string_view>
#include <utility>

#include "config/system_calls.h"

namespace config::system {

std::optional<std::string> EnvironmentVariable(const char* name) {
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

EntryKind KindOf(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return EntryKind::None;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryKind::Folder : EntryKind::Other;
}

std::vector<FolderEntry> ListFolder(const std::string& path) {
  std::vector<FolderEntry> entries;
  const std::string pattern =
      path.empty() ? std::string("*") : path + (path.ends_with('\\') ? "*" : "\\*");
  WIN32_FIND_DATAA found{};
  HANDLE search = ::FindFirstFileA(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return entries;
  do {
    const std::string_view name(found.cFileName);
    if (name == "." || name == "..") continue;
    // A junction or a folder's link shows as a folder, as the game's listing takes it.
    entries.push_back(
        {std::string(name), (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
  } while (::FindNextFileA(search, &found));
  ::FindClose(search);
  return entries;
}

int EnterFolder(const std::string& path) {
  return ::SetCurrentDirectoryA(path.c_str()) ? 0 : static_cast<int>(::GetLastError());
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

// Opened with every sharing, so that a game writing it is not disturbed; read with no hold.
std::optional<std::string> ReadFileStart(const std::string& path, std::size_t most) {
  const HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<std::string> bytes(std::in_place, most, '\0');
  BY_HANDLE_FILE_INFORMATION info{};
  const DWORD notPlain = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
  if (!::GetFileInformationByHandle(file, &info) || (info.dwFileAttributes & notPlain) != 0) {
    bytes.reset();
  }
  std::size_t got = 0;
  while (bytes && got < most) {
    DWORD read = 0;
    if (!::ReadFile(file, bytes->data() + got, static_cast<DWORD>(most - got), &read, nullptr)) {
      bytes.reset();
    }
    if (read == 0) break;
    got += read;
  }
  ::CloseHandle(file);
  if (bytes) bytes->resize(got);
  return bytes;
}

// The game lists the system's processes and looks for the id; any process counts for it.
// Here only one this user may open: another user's is not the player's game, which left the
// file behind when it crashed. The name is not asked: that would need a call that Windows
// before Vista lacks, or psapi, a new import.
bool ProcessLives(unsigned long id, std::span<const std::string_view>) {
  if (id == 0 || id > static_cast<unsigned long>(INT_MAX)) return false;
  HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
  if (process == nullptr) return false;
  const bool running = ::WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  ::CloseHandle(process);
  return running;
}

bool OwnProcessRuns(std::span<const std::string_view>) { return false; }

bool SandboxInstanceRuns(std::string_view) { return false; }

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

namespace {

// advapi32's three calls, imported: check_executable.cmake lets through no other of that DLL.
class SystemRegistryReader final : public Registry {
 public:
  std::optional<std::string> String(Root root, std::string_view key,
                                    std::string_view value) const override {
    HKEY opened = nullptr;
    const std::string keyName(key);
    if (::RegOpenKeyExA(root == Root::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER,
                        keyName.c_str(), 0, KEY_QUERY_VALUE | KEY_WOW64_32KEY,
                        &opened) != ERROR_SUCCESS) {
      return std::nullopt;
    }
    const std::string valueName(value);
    std::optional<std::string> text;
    DWORD type = 0;
    DWORD size = 0;
    if (::RegQueryValueExA(opened, valueName.c_str(), nullptr, &type, nullptr, &size) ==
            ERROR_SUCCESS &&
        type == REG_SZ && size > 0) {
      std::string bytes(size, '\0');
      if (::RegQueryValueExA(opened, valueName.c_str(), nullptr, &type,
                             reinterpret_cast<BYTE*>(bytes.data()), &size) == ERROR_SUCCESS) {
        // The stored string need not end in its NUL, nor hold only one.
        bytes.resize(std::min<std::size_t>(size, bytes.size()));
        bytes.resize(bytes.find('\0') == std::string::npos ? bytes.size() : bytes.find('\0'));
        if (!bytes.empty()) text = std::move(bytes);
      }
    }
    ::RegCloseKey(opened);
    return text;
  }
};

}  // namespace

const Registry& SystemRegistry() {
  static const SystemRegistryReader registry;
  return registry;
}

}  // namespace config::system
