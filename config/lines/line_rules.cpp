#include "config/lines/line_rules.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "config/lines/break_scan.h"

namespace config {

namespace {

using scan::IsBreak;

constexpr std::string_view kCrLf = "\r\n";

// Writes the row of one-byte breaks `c` that ends at `end` as a CR LF each, the last of them
// ending at `write`, which moves to the first; gives where the row begins. A piece of the row at
// a time, from its end, each written while it is still in the cache: its CR LFs land at or
// after its start, as every byte before it takes at least its own place.
std::size_t WriteRowBefore(char* data, std::size_t end, std::size_t& write, char c) {
  constexpr std::string_view kCrLfs =
      "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
  constexpr std::size_t kPiece = 1024;
  for (std::size_t pieceEnd = end;;) {
    const std::size_t floor = pieceEnd > kPiece ? pieceEnd - kPiece : 0;
    const std::size_t start = scan::RowStart(data, pieceEnd, c, floor);
    std::size_t row = pieceEnd - start;
    // Sixteen at a time, each a copy of a fixed size, which the compiler makes two stores.
    for (; row >= kCrLfs.size() / 2; row -= kCrLfs.size() / 2) {
      write -= kCrLfs.size();
      std::memcpy(data + write, kCrLfs.data(), kCrLfs.size());
    }
    for (; row > 0; --row) {
      write -= kCrLf.size();
      std::memcpy(data + write, kCrLf.data(), kCrLf.size());
    }
    if (start != floor || floor == 0) return start;
    pieceEnd = start;
  }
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
    const std::size_t at = scan::LastBreakBefore(data, read);  // there is one: a break of one byte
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
  text_.ReserveMore(line.size() + kCrLf.size());  // the line and its break grow it once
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
  const scan::Breaks found = scan::FindBreaks(bytes.data(), bytes.size());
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
