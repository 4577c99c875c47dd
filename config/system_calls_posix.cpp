#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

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

// The game's own test: a signal 0 that may be sent. A process of another user counts as gone,
// as it does for the game, which never runs as another user beside its pid file.
bool ProcessLives(unsigned long id) {
  // 0 and the negative ids name process groups; kill would answer for all of them.
  if (id == 0 || id > static_cast<unsigned long>(INT_MAX)) return false;
  return ::kill(static_cast<pid_t>(id), 0) == 0;
}

bool Release132WindowOpen() { return false; }

}  // namespace config::system
