// The file layer on POSIX systems: the existence test, the whole read, and the choice between
// the two ways of writing a file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <utility>

#include "files/call_failure.h"
#include "files/file_write.h"
#include "files/files.h"
#include "files/io_posix.h"
#include "files/replace_posix.h"
#include "files/rewrite_in_place_posix.h"
#include "files/side_files_posix.h"

namespace files {

namespace {

// The file to rewrite: a symbolic link is followed, so that the link stays and the file it
// points to gets the new bytes. A link that cannot be followed to a file (a loop, a full path
// too long, nothing at its end) is refused: replacing it would put a plain file in its place.
std::variant<posix::Target, CallFailure> ResolveTarget(std::string_view path) {
  std::string file(path);
  struct stat st {};
  if (::lstat(file.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(file.c_str(), nullptr),
                                                           &std::free);
    if (!real) return posix::Failed("realpath");
    file = real.get();
  }
  posix::Target target;
  const std::size_t slash = file.rfind('/');
  if (slash == std::string::npos) {
    target.directory = ".";
    target.base = file;
  } else {
    target.directory = slash == 0 ? "/" : file.substr(0, slash);
    target.base = file.substr(slash + 1);
  }
  target.path = std::move(file);
  return target;
}

// Whether the file is written in place rather than replaced. The replace is the safer way, a
// rename being all or nothing, but it puts another file in the old one's place: right only
// where the new file can be all that the old one is. The old file is written in place where
//  - it has other names (hard links), which would keep the old file and its old bytes;
//  - it belongs to another user or group, which only root may make the owner of a new file;
//  - its permission bits cannot be set on the new file;
//  - it has an extended attribute (an ACL, a security label) that cannot be set on the new
//    file, or the new one has one from its folder that cannot be taken off.
// The first shows in the old file; the others only when the replacement is given them. A file
// that does not exist yet has nothing to keep.
bool WritesInPlace(const struct stat* old, posix::Replace& replacement) {
  return old != nullptr && (old->st_nlink > 1 || !replacement.TakeIdentityOf(*old));
}

}  // namespace

std::string NativePath(std::string_view path) {
  std::string native(path);
  std::replace(native.begin(), native.end(), '\\', '/');
  return native;
}

bool FileExists(std::string_view path) {
  struct stat st {};
  return ::stat(std::string(path).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::variant<std::string, FileError> ReadWholeFile(std::string_view path) {
  const auto failed = [path](const CallFailure& failure) {
    return ErrorAt(FileError::Kind::Open, path, failure);
  };
  const std::string file(path);
  // O_NONBLOCK: a FIFO in the file's place must not hang the program; it is refused below.
  const posix::Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() < 0) return failed(posix::Failed("open"));
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return failed(posix::Failed("fstat"));
  if (!S_ISREG(st.st_mode)) return failed(CallFailure{0, "fstat"});

  // One byte more than the file holds, for the read that finds its end: without it the whole
  // buffer would be copied into a larger one only to learn that nothing follows.
  std::string bytes;
  bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) bytes.resize(bytes.size() * 2);  // the file grew meanwhile
    const ssize_t got = ::read(fd.get(), bytes.data() + filled, bytes.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      return failed(posix::Failed("read"));
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  return bytes;
}

std::variant<std::unique_ptr<FileWrite>, CallFailure> BeginWrite(std::string_view path) {
  auto resolved = ResolveTarget(path);
  if (const auto* failed = std::get_if<CallFailure>(&resolved)) return *failed;
  const posix::Target& target = std::get<posix::Target>(resolved);
  posix::RemoveLeftovers(target.directory, target.base, std::time(nullptr));

  struct stat old {};
  const bool exists = ::stat(target.path.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return posix::Failed("stat");
  // A file we may not write is refused, as writing it in place would be: the folder's
  // permission to replace it is not the file's permission to change it.
  if (exists && ::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) {
    return posix::Failed("faccessat");
  }

  auto replacement = std::make_unique<posix::Replace>(target);
  if (Step failed = replacement->Create()) return *failed;
  if (!WritesInPlace(exists ? &old : nullptr, *replacement)) {
    return std::unique_ptr<FileWrite>(std::move(replacement));
  }
  replacement.reset();  // and with it its file
  auto inPlace = std::make_unique<posix::RewriteInPlace>(target);
  if (Step failed = inPlace->Begin()) return *failed;
  return std::unique_ptr<FileWrite>(std::move(inPlace));
}

}  // namespace files
