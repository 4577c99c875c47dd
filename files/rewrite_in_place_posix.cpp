#include "files/rewrite_in_place_posix.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>

#include "files/side_files_posix.h"

namespace files::posix {

namespace {

// O_NONBLOCK: a FIFO put in the file's place meanwhile must not hang the save.
int OpenTarget(const Target& target, int access) {
  return ::open(target.path.c_str(), access | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
}

}  // namespace

RewriteInPlace::RewriteInPlace(Target target) : target_(std::move(target)) {}

RewriteInPlace::~RewriteInPlace() {
  if (!committed_ && touched_ && !PutOldBytesBack()) copy_.Disown();
}

Step RewriteInPlace::Begin() {
  if (Step failed = copy_.Create(target_, KeptCopyPattern(target_.base))) return failed;

  const Descriptor old(OpenTarget(target_, O_RDONLY));
  if (old.get() < 0) return Failed("open");
  if (Step failed = CopyContent(old.get(), copy_.fd())) return failed;
  if (::fsync(copy_.fd()) != 0) return Failed("fsync");
  SyncDirectory(target_.directory);

  const int fd = OpenTarget(target_, O_WRONLY);
  if (fd < 0) return Failed("open");
  fd_.reset(fd);
  return std::nullopt;
}

Step RewriteInPlace::Write(std::string_view bytes) {
  touched_ = true;
  if (Step failed = WriteAll(fd_.get(), bytes)) return failed;
  if (::ftruncate(fd_.get(), static_cast<off_t>(bytes.size())) != 0) return Failed("ftruncate");
  return std::nullopt;
}

Step RewriteInPlace::Flush() {
  if (::fsync(fd_.get()) != 0) return Failed("fsync");
  return std::nullopt;
}

Step RewriteInPlace::Commit() {
  if (::close(fd_.release()) != 0) return Failed("close");
  committed_ = true;
  // The new bytes are on disk: the copy of the old ones can go.
  copy_.Remove();
  SyncDirectory(target_.directory);
  return std::nullopt;
}

// True once the file holds its old bytes again, on disk.
bool RewriteInPlace::PutOldBytesBack() {
  if (fd_.get() < 0) fd_.reset(OpenTarget(target_, O_WRONLY));  // a failed Commit closed it
  return fd_.get() >= 0 && !CopyContent(copy_.fd(), fd_.get()) && ::fsync(fd_.get()) == 0;
}

}  // namespace files::posix
