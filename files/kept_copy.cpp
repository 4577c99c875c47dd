#include "files/kept_copy.h"

#include <algorithm>
#include <array>

#include "files/bytes.h"

namespace files {

namespace {

constexpr std::size_t kChunk = 1 << 16;

// Reads `length` bytes of `from` at `at`, or for UINT64_MAX the rest up to its end, a chunk at
// a time, adding each to `hash` and, where there is a `to`, writing it there from `toAt` on;
// `done` counts them.
Step CopyChunks(FileAt& from, std::uint64_t at, std::uint64_t length, ContentHash& hash, FileAt* to,
                std::uint64_t toAt, std::uint64_t& done) {
  Bytes buffer;
  buffer.Resize(kChunk);
  done = 0;
  while (done < length) {
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, length - done));
    std::size_t got = 0;
    if (Step failed = from.ReadAt(buffer.data(), want, at + done, got)) return failed;
    if (got == 0) break;
    const std::string_view bytes(buffer.data(), got);
    hash.Add(bytes);
    if (to != nullptr) {
      if (Step failed = to->WriteAt(bytes, toAt + done)) return failed;
    }
    done += got;
  }
  return std::nullopt;
}

// Whether `length` bytes of `file` from `at` are there and have this hash.
bool HasHash(FileAt& file, std::uint64_t at, std::uint64_t length, std::uint64_t hash) {
  ContentHash content;
  std::uint64_t count = 0;
  return !CopyChunks(file, at, length, content, nullptr, 0, count) && count == length &&
         content.value() == hash;
}

// Where `length` bytes of `a` from `aAt` and of `b` from `bAt` first differ (`length` where they
// do not), and one past where they last differ (0 where they do not), counted from `aAt`. False
// where either could not be read whole.
bool Differences(FileAt& a, std::uint64_t aAt, FileAt& b, std::uint64_t bAt, std::uint64_t length,
                 std::uint64_t& first, std::uint64_t& pastLast) {
  first = length;
  pastLast = 0;
  Bytes buffers;
  buffers.Resize(2 * kChunk);
  char* const one = buffers.data();
  char* const other = buffers.data() + kChunk;
  std::uint64_t done = 0;
  while (done < length) {
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, length - done));
    std::size_t got = 0;
    std::size_t gotOther = 0;
    if (a.ReadAt(one, want, aAt + done, got) || got == 0 ||
        b.ReadAt(other, got, bAt + done, gotOther) || gotOther != got) {
      return false;
    }
    for (std::size_t i = 0; i < got; ++i) {
      if (one[i] == other[i]) continue;
      first = std::min(first, done + i);
      pastLast = done + i + 1;
    }
    done += got;
  }
  return true;
}

}  // namespace

Step WriteKeptCopy(FileAt& file, FileAt& copy, std::uint64_t device, std::uint64_t inode,
                   std::string_view newBytes, KeptCopyRecord& record) {
  ContentHash oldHash;
  std::uint64_t oldSize = 0;
  if (Step failed =
          CopyChunks(file, 0, UINT64_MAX, oldHash, &copy, KeptCopyRecord::kSize, oldSize)) {
    return failed;
  }
  ContentHash newHash;
  newHash.Add(newBytes);
  record =
      KeptCopyRecord{device, inode, oldSize, newBytes.size(), oldHash.value(), newHash.value()};
  if (Step failed = copy.WriteAt(newBytes, record.NewAt())) return failed;
  const auto header = record.Encoded();
  if (Step failed = copy.WriteAt(std::string_view(header.data(), header.size()), 0)) {
    return failed;
  }
  return copy.Flush();
}

KeptCopyVerdict JudgeKeptCopy(FileAt& copy, FileAt& file, std::uint64_t device, std::uint64_t inode,
                              KeptCopyRecord& record) {
  constexpr KeptCopyVerdict kLeftAlone = KeptCopyVerdict::NotThisWrites;
  std::array<char, KeptCopyRecord::kSize> header;
  std::size_t got = 0;
  if (copy.ReadAt(header.data(), header.size(), 0, got)) return kLeftAlone;
  const auto decoded = KeptCopyRecord::Decode(std::string_view(header.data(), got));
  if (!decoded) return kLeftAlone;
  record = *decoded;
  std::uint64_t copySize = 0;
  std::uint64_t fileSize = 0;
  if (copy.Size(copySize) || file.Size(fileSize)) return kLeftAlone;
  if (copySize != record.CopySize() || record.device != device || record.inode != inode ||
      !HasHash(copy, record.OldAt(), record.oldSize, record.oldHash) ||
      !HasHash(copy, record.NewAt(), record.newSize, record.newHash)) {
    return kLeftAlone;
  }
  FileState state;
  state.size = fileSize;
  std::uint64_t pastLast = 0;
  const std::uint64_t newEnd = std::min(state.size, record.newSize);
  if (!Differences(file, 0, copy, record.NewAt(), newEnd, state.newPrefix, pastLast) ||
      !Differences(file, 0, copy, record.OldAt(), std::min(state.size, record.oldSize),
                   state.oldPrefix, pastLast)) {
    return kLeftAlone;
  }
  if (state.size == record.oldSize) state.oldFrom = pastLast;
  // From the end of the old bytes a killed put back wrote, how far the new bytes go.
  state.newUpTo = std::max(state.newPrefix, state.oldPrefix);
  if (state.oldPrefix > state.newPrefix && state.oldPrefix < newEnd) {
    std::uint64_t more = 0;
    if (!Differences(file, state.oldPrefix, copy, record.NewAt() + state.oldPrefix,
                     newEnd - state.oldPrefix, more, pastLast)) {
      return kLeftAlone;
    }
    state.newUpTo = state.oldPrefix + more;
  }
  return Judge(record, state);
}

Step PutBack(FileAt& copy, const KeptCopyRecord& record, FileAt& file) {
  ContentHash unused;
  std::uint64_t copied = 0;
  if (Step failed = CopyChunks(copy, record.OldAt(), record.oldSize, unused, &file, 0, copied)) {
    return failed;
  }
  if (copied != record.oldSize) return CallFailure{0, copy.ReadCall()};
  if (Step failed = file.Cut(record.oldSize)) return failed;
  return file.Flush();
}

}  // namespace files
