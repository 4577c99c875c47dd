/*
 * Lets the shared kept copy code work on POSIX descriptors, through an adapter that borrows each
 * one for the length of a call. Making a copy fills a temporary file, moves any earlier copy
 * aside, and only then takes the kept name and syncs the folder. The record filled on the way
 * stays in the object, where a later put back reads it, so that needs a successful making first.
 */
#include "files/posix/kept_copy.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "files/kept_copy.h"

namespace files::posix {

namespace {

// A descriptor as the kept copy's shared code takes it.
class DescriptorAt final : public FileAt {
 public:
  explicit DescriptorAt(int fd) : fd_(fd) {}

  // Reaching the end of the file is no failure: 100 bytes asked for at 80 of a 120-byte file give
  // `got` = 40, so the caller has to compare `got` with `size`.
  Step ReadAt(char* into, std::size_t size, std::uint64_t at, std::size_t& got) override {
    got = 0;
    while (got < size) {
      const ssize_t read = ::pread(fd_, into + got, size - got, static_cast<off_t>(at + got));
      if (read < 0 && errno == EINTR) continue;
      if (read < 0) return Failed("pread");
      if (read == 0) break;
      got += static_cast<std::size_t>(read);
    }
    return std::nullopt;
  }
  Step WriteAt(std::string_view bytes, std::uint64_t at) override {
    return WriteAllAt(fd_, bytes, static_cast<off_t>(at));
  }
  Step Size(std::uint64_t& size) override {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return Failed("fstat");
    size = static_cast<std::uint64_t>(st.st_size);
    return std::nullopt;
  }
  Step Cut(std::uint64_t size) override {
    if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) return Failed("ftruncate");
    return std::nullopt;
  }
  Step Flush() override {
    if (::fsync(fd_) != 0) return Failed("fsync");
    return std::nullopt;
  }
  std::string_view ReadCall() const override { return "pread"; }

 private:
  int fd_;
};

}  // namespace

Step KeptCopy::Make(const Target& state, int file, const struct stat& opened,
                    std::string_view newBytes) {
  if (Step failed = side_.CreateNamed(state, StateFileName(state.base, SideKind::Temporary))) {
    return failed;
  }
  DescriptorAt from(file);
  DescriptorAt copy(side_.fd());
  if (Step failed = WriteKeptCopy(from, copy, static_cast<std::uint64_t>(opened.st_dev),
                                  static_cast<std::uint64_t>(opened.st_ino), newBytes, record_)) {
    return failed;
  }
  // A copy an opening left unused (the file had changed since its write) is kept, aside.
  const std::string kept = StateFileName(state.base, SideKind::KeptCopy);
  // Has to come before the rename, since a POSIX rename replaces a file that already has the name.
  if (Step failed = MoveAside(state, kept)) return failed;
  // Last, once the contents are written: a save killed earlier leaves just the temporary name,
  // which the next opening to save removes without judging it.
  if (Step failed = side_.RenameTo(kept)) return failed;
  SyncFolder(state);
  return std::nullopt;
}

// The qualifier is needed, as the member's own name hides the free function.
Step KeptCopy::PutBack(int file) const { return posix::PutBack(side_.fd(), record_, file); }

Step KeptCopy::Remove() {
  if (Step failed = side_.Unlink()) return failed;
  return std::nullopt;
}

KeptCopyVerdict JudgeKeptCopy(int copy, int file, const struct stat& opened,
                              KeptCopyRecord& record) {
  DescriptorAt copyAt(copy);
  DescriptorAt fileAt(file);
  return files::JudgeKeptCopy(copyAt, fileAt, static_cast<std::uint64_t>(opened.st_dev),
                              static_cast<std::uint64_t>(opened.st_ino), record);
}

Step PutBack(int copy, const KeptCopyRecord& record, int file) {
  DescriptorAt copyAt(copy);
  DescriptorAt fileAt(file);
  return files::PutBack(copyAt, record, fileAt);
}

}  // namespace files::posix
