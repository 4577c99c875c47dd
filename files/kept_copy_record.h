// What a write in place keeps of the file it writes, and the rule by which a copy left by a
// killed write is put back. The copy holds a record, then the file's old bytes, then the new
// bytes the write puts in: with all three, the state the file is in tells exactly whether it is
// what that write, killed, leaves. Only such a file gets its old bytes back; a file that holds
// anything else (a later write by the game, by its owner, by another save) keeps it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace files {

// A hash of bytes (64-bit FNV-1a): it tells a copy whose bytes are not the ones it was made
// with, by a fault or by hand, not bytes chosen to match.
class ContentHash {
 public:
  void Add(std::string_view bytes);
  std::uint64_t value() const { return value_; }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

struct KeptCopyRecord {
  // Which file the copy belongs to, as the system names a file for as long as it exists (its
  // device and its inode, or its volume and index).
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t oldSize = 0;
  std::uint64_t newSize = 0;
  std::uint64_t oldHash = 0;
  std::uint64_t newHash = 0;

  static constexpr std::size_t kSize = 64;  // at the copy's start; the old bytes follow
  std::array<char, kSize> Encoded() const;
  // None where the bytes are no record of this form (a copy of an older program, any file).
  static std::optional<KeptCopyRecord> Decode(std::string_view bytes);

  std::uint64_t CopySize() const { return kSize + oldSize + newSize; }
  std::uint64_t OldAt() const { return kSize; }
  std::uint64_t NewAt() const { return kSize + oldSize; }
};

// What the file holds now, measured against the copy.
struct FileState {
  std::uint64_t size = 0;
  // How many bytes from its start are the new bytes.
  std::uint64_t newPrefix = 0;
  // How many bytes from its start are the old bytes: a put back of them, killed, wrote those.
  std::uint64_t oldPrefix = 0;
  // Where the new bytes that follow those old ones end (the larger of the two prefixes where no
  // new bytes follow).
  std::uint64_t newUpTo = 0;
  // Where its size is the old one: from where on it holds the old bytes, at their places (its
  // size where its last byte differs, 0 where it is all old).
  std::uint64_t oldFrom = 0;
};

enum class KeptCopyVerdict {
  Completed,      // the file holds the new bytes: the write was done, the copy goes
  PutBack,        // the file is what the write, killed, leaves: the old bytes go back
  NotThisWrites,  // the file holds anything else: the copy is left where it is, unused
};

// A killed write leaves the new bytes up to where it got, then the rest of the old ones (while
// the new are shorter, until the write cuts the file at their end); or, once past the old end,
// the new bytes alone, cut where it got. A put back of the old bytes, killed in its turn, leaves
// the old bytes up to where it got before that.
KeptCopyVerdict Judge(const KeptCopyRecord& record, const FileState& file);

}  // namespace files
