/*
 * Reads or replaces a whole file with bare system calls, ending the process at the first checked
 * call that fails. Reading sizes its buffer once from fstat. Writing fills a temporary file and
 * syncs it before renaming it over the target.
 */
#include "bench/raw_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace bench {

namespace {

void Check(bool ok, const char* what) {
  if (ok) return;
  std::perror(what);
  std::abort();
}

}  // namespace

RawBytes RawRead(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  Check(fd >= 0, "open");
  struct stat st {};
  Check(::fstat(fd, &st) == 0, "fstat");
  RawBytes bytes{std::unique_ptr<char[]>(new char[static_cast<std::size_t>(st.st_size)]),
                 static_cast<std::size_t>(st.st_size)};
  std::size_t filled = 0;
  // A read may return less than asked, so the loop goes on until the buffer is full; a file that
  // shrank since fstat gives 0 and aborts instead of looping forever.
  while (filled < bytes.size) {
    const ssize_t got = ::read(fd, bytes.data.get() + filled, bytes.size - filled);
    Check(got > 0, "read");
    filled += static_cast<std::size_t>(got);
  }
  ::close(fd);
  return bytes;
}

void RawDurableWrite(const std::string& directory, const std::string& target,
                     std::string_view bytes) {
  // mkostemp replaces the X's in this string, so it then holds the name that rename needs.
  std::string temp = directory + "/.raw.XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  Check(fd >= 0, "mkostemp");
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    Check(written > 0, "write");
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  Check(::fsync(fd) == 0, "fsync");
  Check(::close(fd) == 0, "close");
  Check(::rename(temp.c_str(), target.c_str()) == 0, "rename");
  const int dir = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  Check(dir >= 0, "open directory");
  Check(::fsync(dir) == 0, "fsync directory");
  ::close(dir);
}

}  // namespace bench
