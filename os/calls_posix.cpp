// The system's calls on POSIX systems (Linux): the table of calls.h.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "os/calls.h"

namespace os {

namespace {

Failure Failed(std::string_view call) { return Failure{errno, call}; }

int FdOf(Handle handle) { return static_cast<int>(handle); }

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

Result<> EnterFolder(const std::string& path) {
  if (::chdir(path.c_str()) != 0) return Failed("chdir");
  return {};
}

std::string FullPath(const std::string& path) {
  if (path.starts_with('/')) return path;
  std::string folder(PATH_MAX, '\0');
  if (::getcwd(folder.data(), folder.size()) == nullptr) return path;
  folder.resize(folder.find('\0'));
  return folder + (folder.ends_with('/') ? "" : "/") + path;
}

EntryKind KindOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return EntryKind::None;
  return S_ISDIR(st.st_mode) ? EntryKind::Folder : EntryKind::Other;
}

Result<std::vector<FolderEntry>> ListFolder(const std::string& path, std::size_t most) {
  DIR* folder = ::opendir(path.empty() ? "." : path.c_str());
  if (folder == nullptr) return Failed("opendir");
  std::vector<FolderEntry> entries;
  while (entries.size() < most) {
    const dirent* entry = ::readdir(folder);
    if (entry == nullptr) break;
    const std::string_view name(entry->d_name);
    if (name == "." || name == "..") continue;
    bool isFolder = entry->d_type == DT_DIR;
    bool isPlainFile = entry->d_type == DT_REG;
    // A link, or a file system that does not tell the kind in the listing: asked by name.
    if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
      struct stat st {};
      const bool told = ::fstatat(::dirfd(folder), entry->d_name, &st, 0) == 0;
      isFolder = told && S_ISDIR(st.st_mode);
      isPlainFile = told && S_ISREG(st.st_mode);
    }
    entries.push_back({std::string(name), isFolder, isPlainFile});
  }
  ::closedir(folder);
  return entries;
}

int OpenFlags(const OpenMode& mode) {
  // Never the terminal of the process, never kept by a program it starts; O_NONBLOCK, so that a
  // FIFO in a file's place does not hang the program (what it is shows in its info).
  int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  flags |= mode.access == OpenMode::Access::ReadWrite ? O_RDWR : O_RDONLY;
  if (mode.create == OpenMode::Create::New) flags |= O_CREAT | O_EXCL;
  if (mode.create == OpenMode::Create::Emptied) flags |= O_CREAT | O_TRUNC;
  if (mode.ownLink) flags |= O_NOFOLLOW;
  return flags;
}

Result<Handle> OpenNamed(const std::string& path, const OpenMode& mode) {
  const int fd = ::open(path.c_str(), OpenFlags(mode), static_cast<mode_t>(mode.permissions));
  if (fd < 0) return Failed("open");
  return Handle{fd};
}

Result<std::string> LinkTarget(const std::string& path) {
  std::string target(PATH_MAX, '\0');
  const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
  if (length < 0) return Failed("readlink");
  target.resize(static_cast<std::size_t>(length));
  return target;
}

FileKind KindOfMode(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::Regular;
  if (S_ISDIR(mode)) return FileKind::Folder;
  if (S_ISLNK(mode)) return FileKind::Link;
  return FileKind::Other;
}

FileInfo InfoOfStat(const struct stat& st) {
  FileInfo info;
  info.id = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
  info.size = static_cast<std::uint64_t>(st.st_size);
  info.kind = KindOfMode(st.st_mode);
  info.links = static_cast<std::uint64_t>(st.st_nlink);
  info.owner = st.st_uid;
  info.group = st.st_gid;
  info.mode = st.st_mode & 07777;
  return info;
}

Result<FileInfo> InfoOf(Handle file) {
  struct stat st {};
  if (::fstat(FdOf(file), &st) != 0) return Failed("fstat");
  return InfoOfStat(st);
}

Result<std::size_t> ReadAt(Handle file, char* into, std::size_t size, std::uint64_t at) {
  for (;;) {
    const ssize_t got = ::pread(FdOf(file), into, size, static_cast<off_t>(at));
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) return Failed("pread");
  }
}

Result<> Close(Handle file) {
  if (::close(FdOf(file)) != 0) return Failed("close");
  return {};
}

std::string PackagedGamesFolder() { return "/usr/share/games"; }

std::string ProcessFolder() { return "/proc"; }

std::uint32_t UserId() { return ::getuid(); }

std::optional<bool> ProcessRuns(unsigned long) { return std::nullopt; }

std::optional<std::string> RegistryString(RegistryRoot, const char*, const char*) {
  return std::nullopt;
}

bool WindowOpen(const char*, const char*) { return false; }

std::optional<std::string> FromUtf8(const std::string& text) { return text; }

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
