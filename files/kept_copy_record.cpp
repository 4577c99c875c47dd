#include "files/kept_copy_record.h"

#include <cstring>

namespace files {

namespace {

// "Tagsmith copy 1" and a line end: the form of the record, and its version.
constexpr std::string_view kMagic = "Tagsmith copy 1\n";
static_assert(kMagic.size() + 6 * 8 == KeptCopyRecord::kSize);

void Put(char* at, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) at[i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

std::uint64_t Get(const char* at) {
  std::uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(at[i]);
  return value;
}

}  // namespace

void ContentHash::Add(std::string_view bytes) {
  for (const char c : bytes) {
    value_ ^= static_cast<unsigned char>(c);
    value_ *= 0x100000001b3ULL;
  }
}

std::array<char, KeptCopyRecord::kSize> KeptCopyRecord::Encoded() const {
  std::array<char, kSize> bytes{};
  std::memcpy(bytes.data(), kMagic.data(), kMagic.size());
  char* at = bytes.data() + kMagic.size();
  for (const std::uint64_t value : {device, inode, oldSize, newSize, oldHash, newHash}) {
    Put(at, value);
    at += 8;
  }
  return bytes;
}

std::optional<KeptCopyRecord> KeptCopyRecord::Decode(std::string_view bytes) {
  if (bytes.size() < kSize || bytes.substr(0, kMagic.size()) != kMagic) return std::nullopt;
  const char* at = bytes.data() + kMagic.size();
  KeptCopyRecord record;
  for (std::uint64_t* value : {&record.device, &record.inode, &record.oldSize, &record.newSize,
                               &record.oldHash, &record.newHash}) {
    *value = Get(at);
    at += 8;
  }
  // Sizes no file has would overflow the copy's.
  if (record.oldSize > (std::uint64_t{1} << 62) || record.newSize > (std::uint64_t{1} << 62)) {
    return std::nullopt;
  }
  return record;
}

KeptCopyVerdict Judge(const KeptCopyRecord& record, const FileState& file) {
  if (file.size == record.newSize && file.newPrefix == record.newSize) {
    return KeptCopyVerdict::Completed;
  }
  // New bytes (after the old ones a put back got to write) up to some point at or past where the
  // old ones begin again.
  if (file.size == record.oldSize && file.oldFrom <= file.newUpTo) {
    return KeptCopyVerdict::PutBack;
  }
  // Past the old end: the new bytes (after those old ones), cut.
  if (file.size >= record.oldSize && file.size <= record.newSize && file.newUpTo == file.size) {
    return KeptCopyVerdict::PutBack;
  }
  return KeptCopyVerdict::NotThisWrites;
}

}  // namespace files
