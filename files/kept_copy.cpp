#include "files/kept_copy.h"

#include <algorithm>
#include <array>
#include <vector>

namespace files {

namespace {

constexpr std::size_t kChunk = 1 << 16;

// Calls `each` with the bytes of `file` from `at` on, a chunk at a time, `length` of them or,
// for the whole rest, up to the file's end; the count read.
template <class Each>
std::variant<std::uint64_t, CallFailure> ForEachChunk(FileAt& file, std::uint64_t at,
                                                      std::uint64_t length, Each each) {
  std::vector<char> buffer(kChunk);
  std::uint64_t done = 0;
  while (done < length) {
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, length - done));
    auto read = file.ReadAt(buffer.data(), want, at + done);
    if (const auto* failure = std::get_if<CallFailure>(&read)) return *failure;
    const std::size_t got = std::get<std::size_t>(read);
    if (got == 0) break;
    if (Step failed = each(std::string_view(buffer.data(), got), done)) return *failed;
    done += got;
  }
  return done;
}

// Whether `length` bytes of `file` from `at` are there and have this hash.
bool HasHash(FileAt& file, std::uint64_t at, std::uint64_t length, std::uint64_t hash) {
  ContentHash content;
  auto read = ForEachChunk(file, at, length, [&](std::string_view bytes, std::uint64_t) -> Step {
    content.Add(bytes);
    return std::nullopt;
  });
  const auto* count = std::get_if<std::uint64_t>(&read);
  return count != nullptr && *count == length && content.value() == hash;
}

// Where `length` bytes of `a` from 0 and of `b` from `bAt` first differ (`length` where they
// do not), and one past where they last differ (0 where they do not). False where either could
// not be read whole.
bool Differences(FileAt& a, FileAt& b, std::uint64_t bAt, std::uint64_t length,
                 std::uint64_t& first, std::uint64_t& pastLast) {
  first = length;
  pastLast = 0;
  std::vector<char> other(kChunk);
  auto read = ForEachChunk(a, 0, length, [&](std::string_view bytes, std::uint64_t done) -> Step {
    auto got = b.ReadAt(other.data(), bytes.size(), bAt + done);
    if (const auto* failure = std::get_if<CallFailure>(&got)) return *failure;
    if (std::get<std::size_t>(got) != bytes.size()) return CallFailure{0, b.ReadCall()};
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

std::variant<KeptCopyRecord, CallFailure> WriteKeptCopy(FileAt& file, FileAt& copy,
                                                        std::uint64_t device, std::uint64_t inode,
                                                        std::string_view newBytes) {
  ContentHash oldHash;
  auto copied = ForEachChunk(file, 0, UINT64_MAX, [&](std::string_view bytes, std::uint64_t done) {
    oldHash.Add(bytes);
    return copy.WriteAt(bytes, KeptCopyRecord::kSize + done);
  });
  if (const auto* failure = std::get_if<CallFailure>(&copied)) return *failure;
  ContentHash newHash;
  newHash.Add(newBytes);
  const KeptCopyRecord record{device,          inode,           std::get<std::uint64_t>(copied),
                              newBytes.size(), oldHash.value(), newHash.value()};
  if (Step failed = copy.WriteAt(newBytes, record.NewAt())) return *failed;
  const auto header = record.Encoded();
  if (Step failed = copy.WriteAt(std::string_view(header.data(), header.size()), 0)) {
    return *failed;
  }
  if (Step failed = copy.Flush()) return *failed;
  return record;
}

KeptCopyVerdict JudgeKeptCopy(FileAt& copy, FileAt& file, std::uint64_t device, std::uint64_t inode,
                              KeptCopyRecord& record) {
  constexpr KeptCopyVerdict kLeftAlone = KeptCopyVerdict::NotThisWrites;
  std::array<char, KeptCopyRecord::kSize> header{};
  auto read = copy.ReadAt(header.data(), header.size(), 0);
  const auto* got = std::get_if<std::size_t>(&read);
  if (got == nullptr) return kLeftAlone;
  const auto decoded = KeptCopyRecord::Decode(std::string_view(header.data(), *got));
  if (!decoded) return kLeftAlone;
  record = *decoded;
  const auto copySize = copy.Size();
  const auto fileSize = file.Size();
  if (!std::holds_alternative<std::uint64_t>(copySize) ||
      !std::holds_alternative<std::uint64_t>(fileSize)) {
    return kLeftAlone;
  }
  if (std::get<std::uint64_t>(copySize) != record.CopySize() || record.device != device ||
      record.inode != inode || !HasHash(copy, record.OldAt(), record.oldSize, record.oldHash) ||
      !HasHash(copy, record.NewAt(), record.newSize, record.newHash)) {
    return kLeftAlone;
  }
  FileState state;
  state.size = std::get<std::uint64_t>(fileSize);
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

Step PutBack(FileAt& copy, const KeptCopyRecord& record, FileAt& file) {
  auto copied =
      ForEachChunk(copy, record.OldAt(), record.oldSize,
                   [&](std::string_view bytes, auto done) { return file.WriteAt(bytes, done); });
  if (const auto* failure = std::get_if<CallFailure>(&copied)) return *failure;
  if (std::get<std::uint64_t>(copied) != record.oldSize) return CallFailure{0, copy.ReadCall()};
  if (Step failed = file.Cut(record.oldSize)) return failed;
  return file.Flush();
}

}  // namespace files
