#include "files/posix/player_state.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace files::posix {

namespace {

// The variable's value; none when it is unset or empty, or, for the XDG variable, relative,
// which the XDG rules say to ignore.
const char* AbsoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] == '/' ? value : nullptr;
}

// Enters the folder `name` below `folder`, where `make` says so making it first (mode 0700) if
// it is missing; a folder made is brought to disk, so that what is kept in it is not lost.
Step EnterOrMake(Descriptor& folder, const std::string& name, bool make) {
  if (make) {
    if (::mkdirat(folder.get(), name.c_str(), 0700) == 0) {
      ::fsync(folder.get());
    } else if (errno != EEXIST) {
      return Failed("mkdirat");
    }
  }
  folder.reset(::openat(folder.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0) return Failed("openat");
  return std::nullopt;
}

}  // namespace

std::variant<Descriptor, CallFailure> OpenStateFolder(bool make) {
  std::string path;
  if (const char* state = AbsoluteVariable("XDG_STATE_HOME")) {
    path = state;
  } else if (const char* home = AbsoluteVariable("HOME")) {
    path = std::string(home) + "/.local/state";
  } else {
    return CallFailure{ENOENT, "getenv"};
  }
  path += "/tagsmith";
  Descriptor folder(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0) return Failed("open");
  for (std::size_t at = 0; at < path.size();) {
    std::size_t end = path.find('/', at);
    if (end == std::string::npos) end = path.size();
    if (end > at) {
      if (Step failed = EnterOrMake(folder, path.substr(at, end - at), make)) return *failed;
    }
    at = end + 1;
  }
  struct stat st {};
  if (::fstat(folder.get(), &st) != 0) return Failed("fstat");
  if (st.st_uid != ::geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    return CallFailure{0, "fstat"};
  }
  return folder;
}

std::string StateKey(const struct stat& st) {
  char key[40];
  std::snprintf(key, sizeof key, "%llx-%llx", static_cast<unsigned long long>(st.st_dev),
                static_cast<unsigned long long>(st.st_ino));
  return key;
}

std::variant<FileLock::Outcome, CallFailure> FileLock::TryTake(int stateFolder,
                                                               const struct stat& st) {
  stateFolder_ = stateFolder;
  name_ = StateKey(st) + ".lock";
  fd_.reset(::openat(stateFolder, name_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (fd_.get() < 0) return Failed("openat");
  if (::flock(fd_.get(), LOCK_EX | LOCK_NB) != 0) {
    const CallFailure failure = Failed("flock");
    fd_.reset();  // not this one's to remove
    if (failure.code == EWOULDBLOCK || failure.code == EINTR) return Outcome::Held;
    if (failure.code == ENOLCK || failure.code == EOPNOTSUPP || failure.code == ENOSYS) {
      return Outcome::NoLocks;
    }
    return failure;
  }
  // Taken, but of a lock file that its holder removed as it let go: the name may be another's
  // lock file now, and this one is no one's.
  struct stat held {};
  struct stat named {};
  if (::fstat(fd_.get(), &held) != 0) return Failed("fstat");
  if (::fstatat(stateFolder, name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
      !SameFile(held, named)) {
    fd_.reset();
    return Outcome::Held;
  }
  return Outcome::Taken;
}

FileLock::~FileLock() {
  if (fd_.get() >= 0) ::unlinkat(stateFolder_, name_.c_str(), 0);
}

}  // namespace files::posix
