#include <windows.h>

#include <climits>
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

// The game lists the system's processes and looks for the id: any process counts, also one
// this user may not open. Opening it tells the same without psapi, which would be a new import.
bool ProcessLives(unsigned long id) {
  if (id == 0 || id > static_cast<unsigned long>(INT_MAX)) return false;
  HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
  if (process == nullptr) return ::GetLastError() == ERROR_ACCESS_DENIED;
  const bool running = ::WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  ::CloseHandle(process);
  return running;
}

bool Release132WindowOpen() { return ::FindWindowA("Quake 3: Arena", nullptr) != nullptr; }

}  // namespace config::system
