// Where the line breaks are in a run of bytes, looked for many bytes at a time. Beside each
// scanner is the plain byte loop it must agree with, the reference the fuzzer and the tests
// compare it with.
#pragma once

#include <cstddef>

namespace config::scan {

inline bool IsBreak(char c) { return c == '\r' || c == '\n'; }

// What one pass over the bytes finds.
struct Breaks {
  std::size_t size;  // the bytes before the first NUL, or all
  bool cutAtNul;
  std::size_t bytes;  // CR and LF bytes among them
  std::size_t crLfs;  // pairs of a CR and the LF right after it
  bool operator==(const Breaks&) const = default;
};

// Thirty-two bytes at a time where the processor can, else sixteen.
Breaks FindBreaks(const char* data, std::size_t size);
Breaks FindBreaksBy16(const char* data, std::size_t size);
Breaks FindBreaksByteByByte(const char* data, std::size_t size);

// Where the last CR or LF before `end` is; `end` itself where there is none.
std::size_t LastBreakBefore(const char* data, std::size_t end);
std::size_t LastBreakBeforeByteByByte(const char* data, std::size_t end);

// Where the row of bytes `c` that ends at `end` begins, looked for back to `floor` at most; an LF
// right after a CR is not of the row.
std::size_t RowStart(const char* data, std::size_t end, char c, std::size_t floor = 0);
std::size_t RowStartByteByByte(const char* data, std::size_t end, char c, std::size_t floor = 0);

}  // namespace config::scan
