#include <windows.h>

#include <algorithm>
#include <climits>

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

std::optional<std::string> ReadFileStart(const std::string& path, std::size_t count) {
  HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<std::string> bytes;
  if (::GetFileType(file) == FILE_TYPE_DISK) {
    std::string buffer(count, '\0');
    std::size_t filled = 0;
    bool failed = false;
    while (filled < count) {
      const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(count - filled, 1u << 20));
      DWORD got = 0;
      if (!::ReadFile(file, buffer.data() + filled, ask, &got, nullptr)) {
        failed = true;
        break;
      }
      if (got == 0) break;
      filled += got;
    }
    if (!failed) {
      buffer.resize(filled);
      bytes = std::move(buffer);
    }
  }
  ::CloseHandle(file);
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

}  // namespace config::system
