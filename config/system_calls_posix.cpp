#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>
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

std::vector<FolderEntry> ListFolder(const std::string& path) {
  std::vector<FolderEntry> entries;
  DIR* folder = ::opendir(path.empty() ? "." : path.c_str());
  if (folder == nullptr) return entries;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string_view name(entry->d_name);
    if (name == "." || name == "..") continue;
    bool isFolder = entry->d_type == DT_DIR;
    // A link, or a file system that does not tell the kind in the listing: asked by name.
    if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
      struct stat st {};
      isFolder = ::fstatat(::dirfd(folder), entry->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
    }
    entries.push_back({std::string(name), isFolder});
  }
  ::closedir(folder);
  return entries;
}

int EnterFolder(const std::string& path) { return ::chdir(path.c_str()) == 0 ? 0 : errno; }

std::string FullPath(const std::string& path) {
  if (path.starts_with('/')) return path;
  std::string folder(PATH_MAX, '\0');
  if (::getcwd(folder.data(), folder.size()) == nullptr) return path;
  folder.resize(folder.find('\0'));
  return folder + (folder.ends_with('/') ? "" : "/") + path;
}

// O_NOFOLLOW: the game makes a plain file; a link in its place is not the game's, and could
// lead anywhere. O_NONBLOCK: a FIFO planted there must not hang the program (it is no plain
// file, and refused below).
std::optional<std::string> ReadFileStart(const std::string& path, std::size_t most) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> bytes(std::in_place, most, '\0');
  struct stat st {};
  std::size_t got = 0;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) bytes.reset();
  while (bytes && got < most) {
    const ssize_t read = ::read(fd, bytes->data() + got, most - got);
    if (read < 0 && errno == EINTR) continue;
    if (read < 0) bytes.reset();
    if (read <= 0) break;
    got += static_cast<std::size_t>(read);
  }
  ::close(fd);
  if (bytes) bytes->resize(got);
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

std::optional<std::string> FromUtf8(const std::string& text) { return text; }

const Registry& SystemRegistry() {
  struct NoRegistry final : Registry {
    std::optional<std::string> String(Root, std::string_view, std::string_view) const override {
      return std::nullopt;
    }
  };
  static const NoRegistry none;
  return none;
}

}  // namespace config::system
