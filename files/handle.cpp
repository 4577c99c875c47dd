/*
 * Repeats the system's reads and writes at an offset, which may each move only a part, until the
 * span is done, the file ends or a call fails.
 */
#include "files/handle.h"

#include <algorithm>

namespace files {

os::Result<std::size_t> ReadFull(os::Handle file, char* into, std::size_t size, std::uint64_t at) {
  std::size_t got = 0;
  while (got < size) {
    const os::Result<std::size_t> read = os::calls.readAt(file, into + got, size - got, at + got);
    if (!read) return read.failure();
    // The file's end: 100 bytes asked of a 60-byte file give 60, then 0, and 60 is returned.
    if (*read == 0) break;
    got += *read;
  }
  return got;
}

os::Result<> WriteAll(os::Handle file, std::string_view bytes, std::uint64_t at) {
  // A write of a piece at a time: a file system may write less than it is given.
  constexpr std::size_t kMostPerCall = 1 << 20;
  while (!bytes.empty()) {
    const os::Result<std::size_t> written =
        os::calls.writeAt(file, bytes.data(), std::min(bytes.size(), kMostPerCall), at);
    if (!written) return written.failure();
    // Nothing written and no failure would otherwise repeat the same call forever.
    if (*written == 0) return os::Failure{os::CodeOf(os::Cause::Io), "writeAt"};
    // Both advance by what was written, not asked, so a short write resumes at its next byte.
    bytes.remove_prefix(*written);
    at += *written;
  }
  return {};
}

void SyncFolder(const os::Folder& folder) { (void)os::calls.syncFolder(folder); }

bool Is(const os::Failure& failure, os::Cause cause) { return os::CauseOf(failure.code) == cause; }

}  // namespace files
