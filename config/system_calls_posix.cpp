#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

#include "config/process_table.h"
#include "config/system_calls.h"

namespace config::system {

std::optional<std::string> EnvironmentVariable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

EntryKind KindOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return EntryKind::None;
  return S_ISDIR(st.st_mode) ? EntryKind::Folder : EntryKind::Other;
}

int EnterFolder(const std::string& path) { return ::chdir(path.c_str()) == 0 ? 0 : errno; }

std::string FullPath(const std::string& path) {
  if (path.starts_with('/')) return path;
  std::string folder(PATH_MAX, '\0');
  if (::getcwd(folder.data(), folder.size()) == nullptr) return path;
  folder.resize(folder.find('\0'));
  return folder + (folder.ends_with('/') ? "" : "/") + path;
}

std::optional<std::string> ReadFileStart(const std::string& path, std::size_t count) {
  // Not blocking: a FIFO is refused below instead of waiting for a writer at the open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> bytes;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    std::string buffer(count, '\0');
    std::size_t filled = 0;
    bool failed = false;
    while (filled < count) {
      const ssize_t got = ::read(fd, buffer.data() + filled, count - filled);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) failed = true;
      if (got <= 0) break;
      filled += static_cast<std::size_t>(got);
    }
    if (!failed) {
      buffer.resize(filled);
      bytes = std::move(buffer);
    }
  }
  ::close(fd);
  return bytes;
}

// The game itself takes any process of that id for itself, a zombie among them; one of
// another user's, a zombie, or one that runs another program is not the game, which left the
// file behind when it crashed.
bool ProcessLives(unsigned long id, std::span<const std::string_view> executableNames) {
  if (id == 0 || id > static_cast<unsigned long>(INT_MAX)) return false;
  return processes::OwnProcessNamed(processes::ActiveRoots(), id, executableNames);
}

bool OwnProcessRuns(std::span<const std::string_view> executableNames) {
  return processes::AnyOwnProcessNamed(processes::ActiveRoots(), executableNames);
}

bool SandboxInstanceRuns(std::string_view appId) {
  return processes::SandboxInstanceRuns(processes::ActiveRoots(), appId);
}

bool WindowOpen(const char*, const char*) { return false; }

}  // namespace config::system
