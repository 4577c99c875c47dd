#include "config/lines/break_scan.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace config::scan {

namespace {

// Sixteen bytes looked at together, so that a file of nothing but breaks costs a few
// instructions per sixteen bytes rather than a step per line. A comparison gives a flag per
// byte; flags combine with & and |, and a tally adds them up byte by byte, which holds 255 at
// most. SSE2 where the processor has it (every x86-64 one), else two 64-bit words.
#if defined(__SSE2__)
class Block {
 public:
  static Block Zero() { return Block(_mm_setzero_si128()); }
  static Block Load(const char* at) {
    return Block(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)));
  }
  Block Equal(char c) const { return Block(_mm_cmpeq_epi8(bytes_, _mm_set1_epi8(c))); }
  Block operator|(Block other) const { return Block(_mm_or_si128(bytes_, other.bytes_)); }
  Block operator&(Block other) const { return Block(_mm_and_si128(bytes_, other.bytes_)); }
  // Of flags: a bit for each byte, the first byte's the lowest.
  unsigned Mask() const { return static_cast<unsigned>(_mm_movemask_epi8(bytes_)); }
  // Of a tally: one more in each byte where `flags` has its flag (a flag is all ones, -1).
  Block Plus(Block flags) const { return Block(_mm_sub_epi8(bytes_, flags.bytes_)); }
  // Of a tally: all its bytes added up.
  std::size_t Sum() const {
    const __m128i halves = _mm_sad_epu8(bytes_, _mm_setzero_si128());
    return static_cast<std::size_t>(_mm_cvtsi128_si32(halves)) +
           static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(halves, 8)));
  }

 private:
  explicit Block(__m128i bytes) : bytes_(bytes) {}
  __m128i bytes_;
};
#else
// The first byte in memory is a word's lowest: the masks below count on it.
static_assert(std::endian::native == std::endian::little);
class Block {
 public:
  static Block Zero() { return Block(0, 0); }
  static Block Load(const char* at) {
    Block block(0, 0);
    std::memcpy(&block.low_, at, 8);
    std::memcpy(&block.high_, at + 8, 8);
    return block;
  }
  Block Equal(char c) const {
    const std::uint64_t pattern = kOnes * static_cast<unsigned char>(c);
    return Block(ZeroFlags(low_ ^ pattern), ZeroFlags(high_ ^ pattern));
  }
  Block operator|(Block other) const { return Block(low_ | other.low_, high_ | other.high_); }
  Block operator&(Block other) const { return Block(low_ & other.low_, high_ & other.high_); }
  unsigned Mask() const { return Bits(low_) | Bits(high_) << 8; }
  Block Plus(Block flags) const {
    return Block(low_ + (flags.low_ >> 7), high_ + (flags.high_ >> 7));
  }
  std::size_t Sum() const { return Total(low_) + Total(high_); }

 private:
  static constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  static constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  Block(std::uint64_t low, std::uint64_t high) : low_(low), high_(high) {}
  // The top bit of each byte that is zero, and no other bit. No carry crosses a byte: the
  // sum of its low seven bits and 0x7F is at most 0xFE.
  static std::uint64_t ZeroFlags(std::uint64_t x) { return ~(((x & kLow7) + kLow7) | x | kLow7); }
  // The eight top bits gathered into the low byte: each lands on a bit of its own, no carry.
  static unsigned Bits(std::uint64_t flags) {
    return static_cast<unsigned>(((flags >> 7) * 0x0102040810204080ULL) >> 56);
  }
  // Eight counts of up to 255 added: in pairs first, in 16-bit lanes that cannot overflow.
  static std::size_t Total(std::uint64_t tally) {
    constexpr std::uint64_t kEven = 0x00FF00FF00FF00FFULL;
    const std::uint64_t pairs = (tally & kEven) + (tally >> 8 & kEven);
    return static_cast<std::size_t>((pairs * 0x0001000100010001ULL) >> 48);
  }
  std::uint64_t low_;
  std::uint64_t high_;
};
#endif
constexpr std::size_t kBlock = 16;

// Whether the `c` at `at` is a break of its own: not the LF of a CR LF.
bool Alone(const char* data, std::size_t at, char c) {
  return c != '\n' || at == 0 || data[at - 1] != '\r';
}

}  // namespace

#if defined(__x86_64__) && defined(__GNUC__)
#define TAGSMITH_SCAN_32 1
// Thirty-two bytes at a time, the same steps as the sixteen below, where the processor has AVX2
// (nearly every x86-64 one since 2013): the scan is most of what a load of a configuration
// costs beyond its system calls.
__attribute__((target("avx2"))) std::size_t SumOfBytes(__m256i tally) {
  const __m256i quarters = _mm256_sad_epu8(tally, _mm256_setzero_si256());
  return static_cast<std::size_t>(_mm256_extract_epi64(quarters, 0)) +
         static_cast<std::size_t>(_mm256_extract_epi64(quarters, 1)) +
         static_cast<std::size_t>(_mm256_extract_epi64(quarters, 2)) +
         static_cast<std::size_t>(_mm256_extract_epi64(quarters, 3));
}

__attribute__((target("avx2"))) Breaks FindBreaksBy32(const char* data, std::size_t size) {
  constexpr std::size_t kWide = 32;
  const __m256i cr = _mm256_set1_epi8('\r');
  const __m256i lf = _mm256_set1_epi8('\n');
  const __m256i zero = _mm256_setzero_si256();
  Breaks found{size, false, 0, 0};
  std::size_t at = 0;
  while (size - at > kWide) {
    const std::size_t blocks = std::min<std::size_t>(255, (size - at - 1) / kWide);
    __m256i breaks = zero;
    __m256i pairs = zero;
    __m256i nuls = zero;
    for (const char* block = data + at; block != data + at + blocks * kWide; block += kWide) {
      const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block));
      const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 1));
      const __m256i crs = _mm256_cmpeq_epi8(bytes, cr);
      breaks = _mm256_sub_epi8(breaks, _mm256_or_si256(crs, _mm256_cmpeq_epi8(bytes, lf)));
      pairs = _mm256_sub_epi8(pairs, _mm256_and_si256(crs, _mm256_cmpeq_epi8(next, lf)));
      nuls = _mm256_or_si256(nuls, _mm256_cmpeq_epi8(bytes, zero));
    }
    if (_mm256_movemask_epi8(nuls) != 0) break;
    found.bytes += SumOfBytes(breaks);
    found.crLfs += SumOfBytes(pairs);
    at += blocks * kWide;
  }
  const Breaks rest = FindBreaksBy16(data + at, size - at);
  return {at + rest.size, rest.cutAtNul, found.bytes + rest.bytes, found.crLfs + rest.crLfs};
}
#endif

Breaks FindBreaks(const char* data, std::size_t size) {
#if defined(TAGSMITH_SCAN_32)
  static const bool wide = __builtin_cpu_supports("avx2");
  if (wide) return FindBreaksBy32(data, size);
#endif
  return FindBreaksBy16(data, size);
}

Breaks FindBreaksBy16(const char* data, std::size_t size) {
  Breaks found{size, false, 0, 0};
  std::size_t at = 0;
  // Each block is compared with the block a byte further on, for the LF after a CR; so a
  // block is taken only with a byte after it. Rounds of at most 255 blocks, the most a tally
  // holds. A round that holds a NUL is counted again byte by byte below, up to the NUL.
  while (size - at > kBlock) {
    const std::size_t blocks = std::min<std::size_t>(255, (size - at - 1) / kBlock);
    Block breaks = Block::Zero();
    Block pairs = Block::Zero();
    Block nuls = Block::Zero();
    // Unrolled, the loop runs half again as fast: its bookkeeping is a good part of it.
#pragma GCC unroll 8
    for (const char* block = data + at; block != data + at + blocks * kBlock; block += kBlock) {
      const Block bytes = Block::Load(block);
      const Block crs = bytes.Equal('\r');
      breaks = breaks.Plus(crs | bytes.Equal('\n'));
      pairs = pairs.Plus(crs & Block::Load(block + 1).Equal('\n'));
      nuls = nuls | bytes.Equal('\0');
    }
    if (nuls.Mask() != 0) break;
    found.bytes += breaks.Sum();
    found.crLfs += pairs.Sum();
    at += blocks * kBlock;
  }
  // The rest, from a block's start: an LF there that ends a CR LF was counted with its CR.
  const Breaks rest = FindBreaksByteByByte(data + at, size - at);
  return {at + rest.size, rest.cutAtNul, found.bytes + rest.bytes, found.crLfs + rest.crLfs};
}

Breaks FindBreaksByteByByte(const char* data, std::size_t size) {
  Breaks found{size, false, 0, 0};
  for (std::size_t at = 0; at < size; ++at) {
    const char c = data[at];
    if (c == '\0') {
      found.size = at;
      found.cutAtNul = true;
      break;
    }
    if (!IsBreak(c)) continue;
    ++found.bytes;
    if (c == '\r' && at + 1 < size && data[at + 1] == '\n') ++found.crLfs;
  }
  return found;
}

std::size_t LastBreakBefore(const char* data, std::size_t end) {
  std::size_t at = end;
  for (; at >= kBlock; at -= kBlock) {
    const Block bytes = Block::Load(data + at - kBlock);
    if (const unsigned found = (bytes.Equal('\r') | bytes.Equal('\n')).Mask(); found != 0) {
      return at - kBlock + static_cast<std::size_t>(std::bit_width(found)) - 1;
    }
  }
  const std::size_t found = LastBreakBeforeByteByByte(data, at);
  return found == at ? end : found;
}

std::size_t LastBreakBeforeByteByByte(const char* data, std::size_t end) {
  for (std::size_t at = end; at > 0;) {
    if (IsBreak(data[--at])) return at;
  }
  return end;
}

std::size_t RowStart(const char* data, std::size_t end, char c, std::size_t floor) {
  std::size_t start = end;
  // A block of `c` is of the row when its first is: the others follow a `c`, not a CR.
  while (start - floor >= kBlock && Alone(data, start - kBlock, c) &&
         Block::Load(data + start - kBlock).Equal(c).Mask() == 0xFFFF) {
    start -= kBlock;
  }
  return RowStartByteByByte(data, start, c, floor);
}

std::size_t RowStartByteByByte(const char* data, std::size_t end, char c, std::size_t floor) {
  std::size_t start = end;
  while (start > floor && data[start - 1] == c && Alone(data, start - 1, c)) --start;
  return start;
}

}  // namespace config::scan
