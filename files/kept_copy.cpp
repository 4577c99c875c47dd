#include "files/kept_copy.h"

#include <algorithm>
#include <array>

#include "files/bytes.h"
#include "files/handle.h"

namespace files {

namespace {

constexpr std::size_t kChunk = 1 << 16;

// Reads `length` bytes of `from` at `at`, or for UINT64_MAX the rest up to its end, a chunk at
// a time, adding each to `hash` and, where there is a `to`, writing it there from `toAt` on;
// `done` counts them.
os::Result<> CopyChunks(os::Handle from, std::uint64_t at, std::uint64_t length, ContentHash& hash,
                        os::Handle to, std::uint64_t toAt, std::uint64_t& done) {
  Bytes buffer;
  buffer.Resize(kChunk);
  done = 0;
  while (done < length) {
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, length - done));
    const os::Result<std::size_t> got = ReadFull(from, buffer.data(), want, at + done);
    if (!got) return got.failure();
    if (*got == 0) break;
    const std::string_view bytes(buffer.data(), *got);
    hash.Add(bytes);
    if (to != os::kNoHandle) {
      if (const os::Result<> written = WriteAll(to, bytes, toAt + done); !written) return written;
    }
    done += *got;
  }
  return {};
}

// Whether `length` bytes of `file` from `at` are there and have this hash.
bool HasHash(os::Handle file, std::uint64_t at, std::uint64_t length, std::uint64_t hash) {
  ContentHash content;
  std::uint64_t count = 0;
  return CopyChunks(file, at, length, content, os::kNoHandle, 0, count) && count == length &&
         content.value() == hash;
}

// Where `length` bytes of `a` from `aAt` and of `b` from `bAt` first differ (`length` where they
// do not), and one past where they last differ (0 where they do not), counted from `aAt`. False
// where either could not be read whole.
bool Differences(os::Handle a, std::uint64_t aAt, os::Handle b, std::uint64_t bAt,
                 std::uint64_t length, std::uint64_t& first, std::uint64_t& pastLast) {
  first = length;
  pastLast = 0;
  Bytes buffers;
  buffers.Resize(2 * kChunk);
  char* const one = buffers.data();
  char* const other = buffers.data() + kChunk;
  std::uint64_t done = 0;
  while (done < length) {
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, length - done));
    const os::Result<std::size_t> read = ReadFull(a, one, want, aAt + done);
    if (!read || *read == 0) return false;
    const std::size_t got = *read;
    const os::Result<std::size_t> readOther = ReadFull(b, other, got, bAt + done);
    if (!readOther || *readOther != got) return false;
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

os::Result<> WriteKeptCopy(os::Handle file, os::Handle copy, const os::FileId& id,
                           std::string_view newBytes, KeptCopyRecord& record) {
  ContentHash oldHash;
  std::uint64_t oldSize = 0;
  if (const os::Result<> copied =
          CopyChunks(file, 0, UINT64_MAX, oldHash, copy, KeptCopyRecord::kSize, oldSize);
      !copied) {
    return copied;
  }
  ContentHash newHash;
  newHash.Add(newBytes);
  record = KeptCopyRecord{id.device,       id.index,        oldSize,
                          newBytes.size(), oldHash.value(), newHash.value()};
  if (const os::Result<> written = WriteAll(copy, newBytes, record.NewAt()); !written) {
    return written;
  }
  const auto header = record.Encoded();
  if (const os::Result<> written =
          WriteAll(copy, std::string_view(header.data(), header.size()), 0);
      !written) {
    return written;
  }
  return os::calls.flush(copy);
}

KeptCopyVerdict JudgeKeptCopy(os::Handle copy, os::Handle file, const os::FileId& id,
                              KeptCopyRecord& record) {
  constexpr KeptCopyVerdict kLeftAlone = KeptCopyVerdict::NotThisWrites;
  std::array<char, KeptCopyRecord::kSize> header;
  const os::Result<std::size_t> got = ReadFull(copy, header.data(), header.size(), 0);
  if (!got) return kLeftAlone;
  const auto decoded = KeptCopyRecord::Decode(std::string_view(header.data(), *got));
  if (!decoded) return kLeftAlone;
  record = *decoded;
  const os::Result<os::FileInfo> copyInfo = os::calls.infoOf(copy);
  const os::Result<os::FileInfo> fileInfo = os::calls.infoOf(file);
  if (!copyInfo || !fileInfo) return kLeftAlone;
  const std::uint64_t copySize = copyInfo->size;
  const std::uint64_t fileSize = fileInfo->size;
  if (copySize != record.CopySize() || record.device != id.device || record.inode != id.index ||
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

os::Result<> PutBack(os::Handle copy, const KeptCopyRecord& record, os::Handle file) {
  // A copy that holds fewer bytes than its record names (cut since) is refused as its look.
  const os::Result<os::FileInfo> info = os::calls.infoOf(copy);
  if (!info) return info.failure();
  if (info->size < record.CopySize()) return os::Failure{0, info->call};
  ContentHash unused;
  std::uint64_t copied = 0;
  if (const os::Result<> written =
          CopyChunks(copy, record.OldAt(), record.oldSize, unused, file, 0, copied);
      !written) {
    return written;
  }
  if (copied != record.oldSize) return os::Failure{0, info->call};
  if (const os::Result<> cut = os::calls.cut(file, record.oldSize); !cut) return cut;
  return os::calls.flush(file);
}

os::Result<> KeptCopy::Make(const os::Folder& state, os::Handle file, const os::FileId& id,
                            std::string_view newBytes) {
  state_ = &state;
  const std::string key = StateKey(id.device, id.index);
  if (const os::Result<> created =
          side_.CreateNamed(state, StateFileName(key, SideKind::Temporary));
      !created) {
    return created;
  }
  if (const os::Result<> written = WriteKeptCopy(file, side_.handle(), id, newBytes, record_);
      !written) {
    return written;
  }
  // Moved whole, on disk already; a file held open without sharing is not moved.
  if (const os::Result<> closed = side_.Close(); !closed) return closed;
  // One there, which an earlier opening judged and left, may be all that is left of the
  // player's bytes: it is moved aside under a name of its own, never deleted.
  const std::string kept = StateFileName(key, SideKind::KeptCopy);
  for (int tries = 0;; ++tries) {
    const os::Result<> moved = side_.RenameTo(kept);
    if (moved) break;
    if (!Is(moved.failure(), os::Cause::Exists) || tries == 100) return moved;
    if (const os::Result<> aside = MoveAside(state, key, kept); !aside) return aside;
  }
  SyncFolder(state);
  return {};
}

os::Result<> KeptCopy::PutBack(os::Handle file) const {
  const os::Result<os::Handle> opened = os::calls.openIn(*state_, side_.name(), os::OpenMode{});
  if (!opened) return opened.failure();
  const OwnedHandle copy(*opened);
  return files::PutBack(copy.get(), record_, file);
}

}  // namespace files
