// What the file layer's steps share on the system's calls (os/calls.h): a handle closed on every
// way out, whole reads and writes, and the wait for another who holds a file a moment.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "files/files.h"
#include "os/calls.h"

namespace files {

// Closes its handle on every path out of a function; a close whose failure matters (after a
// write) is asked for with Close.
class OwnedHandle {
 public:
  OwnedHandle() = default;
  explicit OwnedHandle(os::Handle handle) : handle_(handle) {}
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  OwnedHandle(OwnedHandle&& other) noexcept : handle_(other.release()) {}
  OwnedHandle& operator=(OwnedHandle&& other) noexcept {
    reset(other.release());
    return *this;
  }
  ~OwnedHandle() { reset(); }

  os::Handle get() const { return handle_; }
  bool valid() const { return handle_ != os::kNoHandle; }
  os::Handle release() { return std::exchange(handle_, os::kNoHandle); }
  void reset(os::Handle handle = os::kNoHandle) {
    if (valid()) (void)os::calls.close(handle_);
    handle_ = handle;
  }
  // Closes it, reporting a failure: the last chance to learn that a write failed.
  os::Result<> Close() { return os::calls.close(release()); }

 private:
  os::Handle handle_ = os::kNoHandle;
};

// Reads up to `size` bytes at `at`, fewer only at the file's end; how many.
os::Result<std::size_t> ReadFull(os::Handle file, char* into, std::size_t size, std::uint64_t at);

// Writes all of `bytes` at `at`.
os::Result<> WriteAll(os::Handle file, std::string_view bytes, std::uint64_t at);

bool Is(const os::Failure& failure, os::Cause cause);

// Makes sure a new, renamed or removed name of the folder reaches the disk; not every file
// system can sync a folder, and the name is already what it should be, so a failure here is
// not reported.
void SyncFolder(const os::Folder& folder);

// Another who holds a file does so for moments: a Tagsmith window's save, a virus scanner or an
// indexer with a fresh file. Makes the call `attempt` and, while it fails as held (and, where
// `orDenied`, as denied, as a move over a file held open is refused on a system of exclusive
// openings), again, for about a second in all, or for `attempts` tries.
inline constexpr int kHolderAttempts = 20;
inline constexpr unsigned kHolderPauseMs = 50;

template <class Attempt>
auto TryWhileHeld(Attempt attempt, bool orDenied = false, int attempts = kHolderAttempts)
    -> decltype(attempt()) {
  for (int tries = 1;; ++tries) {
    auto result = attempt();
    if (result || tries == attempts) return result;
    const bool held = Is(result.failure(), os::Cause::Held) ||
                      (orDenied && Is(result.failure(), os::Cause::Denied));
    if (!held) return result;
    os::calls.pause(kHolderPauseMs);
  }
}

// The file error of a step of the kind, at the path, from the call that failed.
inline FileError ErrorAt(FileError::Kind kind, std::string_view path, const os::Failure& failure) {
  return FileError{kind, std::string(path), failure.code, failure.call};
}

}  // namespace files
