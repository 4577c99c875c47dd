#include "config/line_rules.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

namespace config {

namespace {

constexpr std::string_view kCrLf = "\r\n";

bool IsBreak(char c) { return c == '\r' || c == '\n'; }

// How many of the bytes are `c`, eight at a time: a file of empty lines has a break in every
// byte, where a search call per break took ten times as long.
std::size_t CountOf(char c, const char* data, std::size_t size) {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  const std::uint64_t pattern = 0x0101010101010101ULL * static_cast<unsigned char>(c);
  std::size_t count = 0;
  std::size_t at = 0;
  for (; at + 8 <= size; at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, data + at, 8);
    const std::uint64_t x = word ^ pattern;  // a zero byte where the byte is c
    // The top bit of each byte set where that byte of x is not zero.
    const std::uint64_t nonZero = ((x & kLow7) + kLow7) | x;
    count += static_cast<std::size_t>(std::popcount(~nonZero & ~kLow7));
  }
  for (; at < size; ++at) count += data[at] == c ? 1 : 0;
  return count;
}

// Rewrites the first `size` bytes of `data` as their lines, each followed by CR LF, which
// take `written` bytes. From the last line to the first: each line moves only towards the
// end, as every break before it takes at most the two bytes it is written as, so no line is
// overwritten before it moved. Read from the end, the breaks are the same as from the start:
// an LF right after a CR ends one line with it, any other CR or LF one line alone.
void WriteLinesInPlace(char* data, std::size_t size, std::size_t written) {
  std::size_t read = size;  // the lines before it are still to move
  std::size_t write = written;
  bool last = true;
  while (read > 0) {
    std::size_t end = read;  // where the line ends: before its break, if it has one
    if (!last || IsBreak(data[read - 1])) {
      end = data[read - 1] == '\n' && read >= 2 && data[read - 2] == '\r' ? read - 2 : read - 1;
    }
    last = false;
    std::size_t start = end;
    while (start > 0 && !IsBreak(data[start - 1])) --start;
    data[--write] = '\n';
    data[--write] = '\r';
    const std::size_t length = end - start;
    write -= length;
    if (length != 0 && write != start) std::memmove(data + write, data + start, length);
    read = start;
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
  text_.Reserve(std::max(text_.size() + line.size() + kCrLf.size(), text_.size() * 3 / 2));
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

ParsedLines ParseLines(files::Bytes bytes) {
  ParsedLines parsed;
  std::size_t size = bytes.size();
  if (size == 0) return parsed;  // and no buffer to look at
  // The game itself stops reading at a NUL, and so do the lines.
  if (const void* nul = std::memchr(bytes.data(), '\0', size); nul != nullptr) {
    size = static_cast<std::size_t>(static_cast<const char*>(nul) - bytes.data());
    parsed.cutAtNul = true;
  }
  // How many lines there are, and how many bytes they take written. Every break is CR LF,
  // CR alone or LF alone (an LF right after a CR ends one line with it); each ends a line, as
  // does the end of the bytes after a last line without one. Written with CR LF, a break of
  // one byte takes a byte more, and the last line without one two.
  const char* data = bytes.data();
  const std::size_t lfs = CountOf('\n', data, size);
  std::size_t crs = 0;
  std::size_t crLfs = 0;
  for (const char* at = data; at != nullptr && at < data + size; ++at) {
    at =
        static_cast<const char*>(std::memchr(at, '\r', static_cast<std::size_t>(data + size - at)));
    if (at == nullptr) break;
    ++crs;
    if (at + 1 < data + size && at[1] == '\n') ++crLfs;
  }
  const std::size_t breaks = crs + lfs - crLfs;
  const std::size_t unbroken = size > 0 && !IsBreak(data[size - 1]) ? 1 : 0;
  const std::size_t count = breaks + unbroken;
  const std::size_t written = size + (breaks - crLfs) + 2 * unbroken;
  // Only where a break was not CR LF, or the last line had none, do they take more.
  const std::size_t before = size;
  bytes.Resize(written);
  if (written != before) WriteLinesInPlace(bytes.data(), before, written);
  parsed.lines.text_ = std::move(bytes);
  parsed.lines.count_ = count;
  return parsed;
}

}  // namespace config
