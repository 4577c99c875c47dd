#include "config/line_rules.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

namespace config {

namespace {

constexpr std::string_view kCrLf = "\r\n";

bool IsBreak(char c) { return c == '\r' || c == '\n'; }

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

// What one pass over the bytes finds: where a NUL cuts them, and their breaks.
struct Breaks {
  std::size_t size;  // the bytes before the first NUL, or all
  bool cutAtNul;
  std::size_t bytes;  // CR and LF bytes among them
  std::size_t crLfs;  // pairs of a CR and the LF right after it
};

Breaks FindBreaks(const char* data, std::size_t size) {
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
  for (; at < size; ++at) {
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

// Where the last CR or LF before `end` is; `end` itself where there is none.
std::size_t LastBreakBefore(const char* data, std::size_t end) {
  std::size_t at = end;
  for (; at >= kBlock; at -= kBlock) {
    const Block bytes = Block::Load(data + at - kBlock);
    if (const unsigned found = (bytes.Equal('\r') | bytes.Equal('\n')).Mask(); found != 0) {
      return at - kBlock + static_cast<std::size_t>(std::bit_width(found)) - 1;
    }
  }
  while (at > 0) {
    if (IsBreak(data[--at])) return at;
  }
  return end;
}

// Writes the row of one-byte breaks `c` that ends at `end` as a CR LF each, the last of them
// ending at `write`, which moves to the first; gives where the row begins. From the last to the
// first, each block as soon as it is read: the CR LFs of a block of breaks land at or after it.
// An LF right after a CR is not of the row, as it ends a line with the CR.
std::size_t WriteRowBefore(char* data, std::size_t end, std::size_t& write, char c) {
  constexpr char kCrLfs[] = "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
  static_assert(sizeof kCrLfs - 1 == 2 * kBlock);
  // Whether the `c` at `at` is a break of its own.
  const auto alone = [data, c](std::size_t at) {
    return c != '\n' || at == 0 || data[at - 1] != '\r';
  };
  std::size_t start = end;
  while (start >= kBlock && alone(start - kBlock) &&
         Block::Load(data + start - kBlock).Equal(c).Mask() == 0xFFFF) {
    start -= kBlock;
    write -= 2 * kBlock;
    std::memcpy(data + write, kCrLfs, 2 * kBlock);
  }
  while (start > 0 && data[start - 1] == c && alone(start - 1)) {
    --start;
    write -= kCrLf.size();
    std::memcpy(data + write, kCrLf.data(), kCrLf.size());
  }
  return start;
}

// Rewrites the first `size` bytes of `data` as their lines, each followed by CR LF, which
// take `written` bytes: every break of one byte (a CR or an LF alone) becomes two, and a last
// line without a break gains one. From the last line to the first: the bytes only move
// towards the end, as every break before them takes at most the two bytes it is written as,
// so none is overwritten before it moved. The bytes between two breaks of one byte keep their
// form (lines and CR LF pairs) and move in one piece; a row of equal one-byte breaks (empty
// lines) is written in one piece. Read from the end, the breaks are the same as from the
// start: an LF right after a CR ends one line with it, any other CR or LF one line alone.
void WriteLinesInPlace(char* data, std::size_t size, std::size_t written) {
  std::size_t write = written;  // the bytes from here on are written
  if (!IsBreak(data[size - 1])) {
    write -= kCrLf.size();
    std::memcpy(data + write, kCrLf.data(), kCrLf.size());
  }
  // The bytes from `read` to `kept` keep their form; they are still to move to end at `write`.
  std::size_t kept = size;
  std::size_t read = size;
  // Each break of one byte before `kept` puts `write` a byte further: once the two meet, the
  // bytes before are where they belong.
  while (write != kept) {
    const std::size_t at = LastBreakBefore(data, read);  // there is one: a break of one byte
    const char c = data[at];
    if (c == '\n' && at > 0 && data[at - 1] == '\r') {
      read = at - 1;
      continue;
    }
    // The break at `at` is of one byte, and so may be the same bytes right before it.
    const std::size_t moving = kept - (at + 1);
    write -= moving;
    if (moving != 0 && write != at + 1) std::memmove(data + write, data + at + 1, moving);
    kept = read = WriteRowBefore(data, at + 1, write, c);
  }
}

}  // namespace

const char* Lines::const_iterator::LineEnd() const {
  return static_cast<const char*>(std::memchr(at_, '\r', static_cast<std::size_t>(end_ - at_)));
}

Lines::Lines(std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) push_back(line);
}

std::string_view Lines::back() const {
  const std::size_t start = StartOfLast(1);
  return Text().substr(start, text_.size() - start - kCrLf.size());
}

void Lines::push_back(std::string_view line) {
  // By half at least where it must grow, so that line after line copies each byte a few times;
  // not where there is room.
  const std::size_t needed = text_.size() + line.size() + kCrLf.size();
  if (needed > text_.capacity()) text_.Reserve(std::max(needed, text_.size() * 3 / 2));
  text_.Append(line);
  text_.Append(kCrLf);
  ++count_;
}

void Lines::AppendLast(const Lines& other, std::size_t count) {
  const std::size_t start = other.StartOfLast(count);
  text_.Append(other.Text().substr(start));
  count_ += count;
}

std::size_t Lines::StartOfLast(std::size_t count) const {
  std::size_t start = text_.size();
  for (std::size_t i = 0; i < count; ++i) {
    start -= kCrLf.size();
    while (start > 0 && text_.data()[start - 1] != '\n') --start;
  }
  return start;
}

ParsedLines ParseLines(files::Bytes bytes, std::size_t roomAfter) {
  ParsedLines parsed;
  if (bytes.empty()) return parsed;  // and no buffer to look at
  // The game itself stops reading at a NUL, and so do the lines. Every break is CR LF, CR
  // alone or LF alone (an LF right after a CR ends one line with it); each ends a line, as
  // does the end of the bytes after a last line without one. Written with CR LF, a break of
  // one byte takes a byte more, and the last line without one two.
  const Breaks found = FindBreaks(bytes.data(), bytes.size());
  const std::size_t size = found.size;
  const std::size_t breaks = found.bytes - found.crLfs;
  const std::size_t unbroken = size > 0 && !IsBreak(bytes.data()[size - 1]) ? 1 : 0;
  const std::size_t written = size + (breaks - found.crLfs) + 2 * unbroken;
  // Only where a break was not CR LF, or the last line had none, do they take more.
  bytes.Reserve(written + roomAfter);
  bytes.Resize(written);
  if (written != size) WriteLinesInPlace(bytes.data(), size, written);
  parsed.lines.text_ = std::move(bytes);
  parsed.lines.count_ = breaks + unbroken;
  parsed.cutAtNul = found.cutAtNul;
  return parsed;
}

}  // namespace config
