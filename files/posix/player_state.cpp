#include "files/posix/player_state.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "files/side_file_names.h"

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

// The state folder is the player's alone: another user who may write it could take its locks.
std::variant<Descriptor, CallFailure> Checked(Descriptor folder, struct stat& st) {
  if (::fstat(folder.get(), &st) != 0) return Failed("fstat");
  if (st.st_uid != ::geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    return CallFailure{0, "fstat"};
  }
  return folder;
}

// The folder as opened last, kept open for the openings after it: the look that it is there
// and the player's alone is made once. Only for the process that opened it and only for the same
// path (the variables may change).
struct KeptFolder {
  std::string path;
  struct stat st {};
  Descriptor folder;
};

// A child of a fork opens its own: the descriptor it inherits shares its parent's lock.
void ForgetInChild();

KeptFolder& Kept() {
  static KeptFolder kept;
  static const bool forgotten = ::pthread_atfork(nullptr, nullptr, ForgetInChild) == 0;
  (void)forgotten;
  return kept;
}

void ForgetInChild() { Kept().folder = Descriptor(); }

// Opens it anew, and makes what is missing of it where `make` says so.
std::variant<Descriptor, CallFailure> OpenAnew(const std::string& path, bool make,
                                               struct stat& st) {
  // The folder is opened in one call, which resolves the path as the walk below does; the walk
  // makes what is missing, where something is to be made.
  Descriptor folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() >= 0) return Checked(std::move(folder), st);
  if (!make) return Failed("open");
  folder.reset(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0) return Failed("open");
  for (std::size_t at = 0; at < path.size();) {
    std::size_t end = path.find('/', at);
    if (end == std::string::npos) end = path.size();
    if (end > at) {
      if (Step failed = EnterOrMake(folder, path.substr(at, end - at), make)) return *failed;
    }
    at = end + 1;
  }
  return Checked(std::move(folder), st);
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
  KeptFolder& kept = Kept();
  if (kept.folder.get() >= 0 && kept.path == path) {
    // A save keeps a write's journal there: it looks that the path still leads to the folder
    // kept, which the player may have removed meanwhile. A load keeps nothing in it.
    struct stat named {};
    if (!make || (::stat(path.c_str(), &named) == 0 && SameFile(named, kept.st))) {
      return Descriptor::Borrowed(kept.folder.get());
    }
  }
  struct stat st {};
  auto opened = OpenAnew(path, make, st);
  auto* folder = std::get_if<Descriptor>(&opened);
  if (folder == nullptr) return opened;
  kept.path = std::move(path);
  kept.st = st;
  kept.folder = std::move(*folder);
  return Descriptor::Borrowed(kept.folder.get());
}

std::string StateKey(const struct stat& st) {
  return files::StateKey(static_cast<std::uint64_t>(st.st_dev),
                         static_cast<std::uint64_t>(st.st_ino));
}

std::variant<StateLock, CallFailure> TryLockStateFolder(int stateFolder) {
  if (::flock(stateFolder, LOCK_EX | LOCK_NB) == 0) return StateLock::Taken;
  const CallFailure failure = Failed("flock");
  if (failure.code == EWOULDBLOCK || failure.code == EINTR) return StateLock::Held;
  if (failure.code == ENOLCK || failure.code == EOPNOTSUPP || failure.code == ENOSYS) {
    return StateLock::NoLocks;
  }
  return failure;
}

HeldStateLock::~HeldStateLock() {
  if (folder_ >= 0) ::flock(folder_, LOCK_UN);
}

}  // namespace files::posix
