#include "tests/unit/wrapped_calls.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <new>

namespace {

using testing_support::CallAction;

CallAction Ask(const char* call) {
  if (!testing_support::beforeCall) return CallAction::Run;
  const CallAction action = testing_support::beforeCall(call);
  if (action == CallAction::Kill) ::raise(SIGKILL);
  if (action == CallAction::Fail) errno = EIO;
  return action;
}

bool Fails(const char* call) { return Ask(call) == CallAction::Fail; }

bool MayAllocate(std::size_t size) {
  return !testing_support::mayAllocate || testing_support::mayAllocate(size);
}

}  // namespace

// The allocation functions of the whole program, the standard library's included. Memory
// comes from malloc and goes back to free, so that the sanitizers see matching pairs; not
// inlined, so that the compiler does not take the pair for a mismatch.
extern "C" void* __real_malloc(size_t size);

[[gnu::noinline]] void* operator new(std::size_t size) {
  if (!MayAllocate(size)) throw std::bad_alloc();
  if (void* memory = __real_malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

extern "C" {
void* __real_realloc(void* memory, size_t size);
int __real_openat(int folder, const char* path, int flags, ...);
int __real_fchmod(int fd, mode_t mode);
ssize_t __real_pwrite(int fd, const void* data, size_t size, off_t offset);
ssize_t __real_pread(int fd, void* data, size_t size, off_t offset);
int __real_fsync(int fd);
int __real_close(int fd);
int __real_renameat(int fromFolder, const char* from, int toFolder, const char* to);
int __real_renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                     unsigned flags);
int __real_unlinkat(int folder, const char* path, int flags);
int __real_ftruncate(int fd, off_t size);
int __real_fstatat(int folder, const char* path, struct stat* st, int flags);
int __real_flock(int fd, int operation);
ssize_t __real_flistxattr(int fd, char* names, size_t size);

// The file layer's buffers grow with realloc, which the compiler makes a malloc where the
// buffer is still empty.
void* __wrap_malloc(size_t size) { return MayAllocate(size) ? __real_malloc(size) : nullptr; }
void* __wrap_realloc(void* memory, size_t size) {
  return MayAllocate(size) ? __real_realloc(memory, size) : nullptr;
}
int __wrap_openat(int folder, const char* path, int flags, ...) {
  mode_t mode = 0;
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
    va_list args;
    va_start(args, flags);
    mode = static_cast<mode_t>(va_arg(args, int));
    va_end(args);
  }
  return Fails("openat") ? -1 : __real_openat(folder, path, flags, mode);
}
int __wrap_fchmod(int fd, mode_t mode) { return Fails("fchmod") ? -1 : __real_fchmod(fd, mode); }
ssize_t __wrap_pwrite(int fd, const void* data, size_t size, off_t offset) {
  const CallAction action =
      testing_support::beforeCall ? testing_support::beforeCall("pwrite") : CallAction::Run;
  if (action == CallAction::Kill) {
    (void)__real_pwrite(fd, data, size / 2, offset);  // killed in the middle of the write
    ::raise(SIGKILL);
  }
  if (action == CallAction::Fail) {
    errno = EIO;
    return -1;
  }
  return __real_pwrite(fd, data, size, offset);
}
ssize_t __wrap_pread(int fd, void* data, size_t size, off_t offset) {
  return Fails("pread") ? -1 : __real_pread(fd, data, size, offset);
}
int __wrap_fsync(int fd) { return Fails("fsync") ? -1 : __real_fsync(fd); }
// A failing close still releases the descriptor, as Linux's does.
int __wrap_close(int fd) {
  const bool fail = Fails("close");
  const int result = __real_close(fd);
  if (!fail) return result;
  errno = EIO;
  return -1;
}
int __wrap_renameat(int fromFolder, const char* from, int toFolder, const char* to) {
  return Fails("renameat") ? -1 : __real_renameat(fromFolder, from, toFolder, to);
}
int __wrap_renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                     unsigned flags) {
  const CallAction action = Ask("renameat2");
  if (action == CallAction::Fail) return -1;
  const int result = __real_renameat2(fromFolder, from, toFolder, to, flags);
  if (action != CallAction::RunThenFail) return result;
  errno = EIO;
  return -1;
}
int __wrap_unlinkat(int folder, const char* path, int flags) {
  return Fails("unlinkat") ? -1 : __real_unlinkat(folder, path, flags);
}
int __wrap_ftruncate(int fd, off_t size) {
  return Fails("ftruncate") ? -1 : __real_ftruncate(fd, size);
}
int __wrap_fstatat(int folder, const char* path, struct stat* st, int flags) {
  return Fails("fstatat") ? -1 : __real_fstatat(folder, path, st, flags);
}
int __wrap_flock(int fd, int operation) {
  return Fails("flock") ? -1 : __real_flock(fd, operation);
}
ssize_t __wrap_flistxattr(int fd, char* names, size_t size) {
  return Fails("flistxattr") ? -1 : __real_flistxattr(fd, names, size);
}
}
