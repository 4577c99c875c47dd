#include "files/posix/kept_copy.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <vector>

namespace files::posix {

namespace {

constexpr std::size_t kChunk = 1 << 16;

// Reads up to `size` bytes at `at`, fewer only at the file's end.
std::variant<std::size_t, CallFailure> ReadAt(int fd, char* into, std::size_t size, off_t at) {
  std::size_t got = 0;
  while (got < size) {
    const ssize_t read = ::pread(fd, into + got, size - got, at + static_cast<off_t>(got));
    if (read < 0 && errno == EINTR) continue;
    if (read < 0) return Failed("pread");
    if (read == 0) break;
    got += static_cast<std::size_t>(read);
  }
  return got;
}

// Calls `each` with the bytes of `fd` from `at` on, a chunk at a time, `length` of them or, for
// the whole rest, up to the file's end; the count read.
template <class Each>
std::variant<std::uint64_t, CallFailure> ForEachChunk(int fd, std::uint64_t at,
                                                      std::uint64_t length, Each each) {
  std::vector<char> buffer(kChunk);
  std::uint64_t done = 0;
  while (done < length) {
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, length - done));
    auto read = ReadAt(fd, buffer.data(), want, static_cast<off_t>(at + done));
    if (const auto* failure = std::get_if<CallFailure>(&read)) return *failure;
    const std::size_t got = std::get<std::size_t>(read);
    if (got == 0) break;
    if (Step failed = each(std::string_view(buffer.data(), got), done)) return *failed;
    done += got;
  }
  return done;
}

// Whether `length` bytes of `fd` from `at` are there and have this hash.
bool HasHash(int fd, std::uint64_t at, std::uint64_t length, std::uint64_t hash) {
  ContentHash content;
  auto read = ForEachChunk(fd, at, length, [&](std::string_view bytes, std::uint64_t) -> Step {
    content.Add(bytes);
    return std::nullopt;
  });
  const auto* count = std::get_if<std::uint64_t>(&read);
  return count != nullptr && *count == length && content.value() == hash;
}

// Where `length` bytes of `a` from 0 and of `b` from `bAt` first differ (`length` where they
// do not), and one past where they last differ (0 where they do not). False where either could
// not be read whole.
bool Differences(int a, int b, std::uint64_t bAt, std::uint64_t length, std::uint64_t& first,
                 std::uint64_t& pastLast) {
  first = length;
  pastLast = 0;
  std::vector<char> other(kChunk);
  auto read = ForEachChunk(a, 0, length, [&](std::string_view bytes, std::uint64_t done) -> Step {
    auto got = ReadAt(b, other.data(), bytes.size(), static_cast<off_t>(bAt + done));
    if (const auto* failure = std::get_if<CallFailure>(&got)) return *failure;
    if (std::get<std::size_t>(got) != bytes.size()) return CallFailure{0, "pread"};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == other[i]) continue;
      first = std::min(first, done + i);
      pastLast = done + i + 1;
    }
    return std::nullopt;
  });
  const auto* count = std::get_if<std::uint64_t>(&read);
  return count != nullptr && *count == length;
}

}  // namespace

Step KeptCopy::Make(const Target& state, int file, const struct stat& opened,
                    std::string_view newBytes) {
  if (Step failed = side_.CreateNamed(state, StateFileName(state.base, SideKind::Temporary))) {
    return failed;
  }
  const int copy = side_.fd();
  ContentHash oldHash;
  auto copied = ForEachChunk(file, 0, UINT64_MAX, [&](std::string_view bytes, std::uint64_t done) {
    oldHash.Add(bytes);
    return WriteAllAt(copy, bytes, static_cast<off_t>(KeptCopyRecord::kSize + done));
  });
  if (const auto* failure = std::get_if<CallFailure>(&copied)) return *failure;
  ContentHash newHash;
  newHash.Add(newBytes);
  record_ = KeptCopyRecord{static_cast<std::uint64_t>(opened.st_dev),
                           static_cast<std::uint64_t>(opened.st_ino),
                           std::get<std::uint64_t>(copied),
                           newBytes.size(),
                           oldHash.value(),
                           newHash.value()};
  if (Step failed = WriteAllAt(copy, newBytes, static_cast<off_t>(record_.NewAt()))) return failed;
  const auto header = record_.Encoded();
  if (Step failed = WriteAllAt(copy, std::string_view(header.data(), header.size()), 0)) {
    return failed;
  }
  if (::fsync(copy) != 0) return Failed("fsync");
  // A copy an opening left unused (the file had changed since its write) is kept, aside.
  const std::string kept = StateFileName(state.base, SideKind::KeptCopy);
  if (Step failed = MoveAside(state, kept)) return failed;
  if (Step failed = side_.RenameTo(kept)) return failed;
  SyncFolder(state);
  return std::nullopt;
}

Step KeptCopy::PutBack(int file) const { return posix::PutBack(side_.fd(), record_, file); }

Step KeptCopy::Remove() {
  if (Step failed = side_.Unlink()) return failed;
  return std::nullopt;
}

KeptCopyVerdict JudgeKeptCopy(int copy, int file, const struct stat& opened,
                              KeptCopyRecord& record) {
  constexpr KeptCopyVerdict kLeftAlone = KeptCopyVerdict::NotThisWrites;
  std::array<char, KeptCopyRecord::kSize> header{};
  auto read = ReadAt(copy, header.data(), header.size(), 0);
  const auto* got = std::get_if<std::size_t>(&read);
  if (got == nullptr) return kLeftAlone;
  const auto decoded = KeptCopyRecord::Decode(std::string_view(header.data(), *got));
  if (!decoded) return kLeftAlone;
  record = *decoded;
  struct stat copySt {};
  struct stat now {};
  if (::fstat(copy, &copySt) != 0 || ::fstat(file, &now) != 0) return kLeftAlone;
  if (static_cast<std::uint64_t>(copySt.st_size) != record.CopySize() ||
      record.device != static_cast<std::uint64_t>(opened.st_dev) ||
      record.inode != static_cast<std::uint64_t>(opened.st_ino) ||
      !HasHash(copy, record.OldAt(), record.oldSize, record.oldHash) ||
      !HasHash(copy, record.NewAt(), record.newSize, record.newHash)) {
    return kLeftAlone;
  }
  FileState state;
  state.size = static_cast<std::uint64_t>(now.st_size);
  std::uint64_t pastLast = 0;
  if (!Differences(file, copy, record.NewAt(), std::min(state.size, record.newSize),
                   state.newPrefix, pastLast)) {
    return kLeftAlone;
  }
  if (state.size == record.oldSize) {
    std::uint64_t first = 0;
    if (!Differences(file, copy, record.OldAt(), record.oldSize, first, state.oldFrom)) {
      return kLeftAlone;
    }
  }
  return Judge(record, state);
}

Step PutBack(int copy, const KeptCopyRecord& record, int file) {
  auto copied =
      ForEachChunk(copy, record.OldAt(), record.oldSize, [&](std::string_view bytes, auto done) {
        return WriteAllAt(file, bytes, static_cast<off_t>(done));
      });
  if (const auto* failure = std::get_if<CallFailure>(&copied)) return *failure;
  if (std::get<std::uint64_t>(copied) != record.oldSize) return CallFailure{0, "pread"};
  if (::ftruncate(file, static_cast<off_t>(record.oldSize)) != 0) return Failed("ftruncate");
  if (::fsync(file) != 0) return Failed("fsync");
  return std::nullopt;
}

}  // namespace files::posix
