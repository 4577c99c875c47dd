#include "config/line_rules.h"

#include <algorithm>
#include <cstring>

namespace config {

namespace {

// Finds line breaks with memchr, which looks at many bytes at a time where a byte loop looks
// at one; a large file loads a fifth faster. Each of the two break bytes is searched again
// only once the lines have passed the position last found for it.
class BreakFinder {
 public:
  explicit BreakFinder(std::string_view bytes)
      : bytes_(bytes), nextCr_(Find('\r', 0)), nextLf_(Find('\n', 0)) {}

  // The position of the first CR or LF at or after `pos`, or the size if there is none.
  std::size_t Next(std::size_t pos) {
    if (nextCr_ < pos) nextCr_ = Find('\r', pos);
    if (nextLf_ < pos) nextLf_ = Find('\n', pos);
    return std::min(nextCr_, nextLf_);
  }

 private:
  std::size_t Find(char c, std::size_t pos) const {
    const void* found = std::memchr(bytes_.data() + pos, c, bytes_.size() - pos);
    if (found == nullptr) return bytes_.size();
    return static_cast<std::size_t>(static_cast<const char*>(found) - bytes_.data());
  }

  std::string_view bytes_;
  std::size_t nextCr_;
  std::size_t nextLf_;
};

// After a line: one CR if it stands next, then one LF if it stands next.
std::size_t SkipBreak(std::string_view bytes, std::size_t pos) {
  if (pos < bytes.size() && bytes[pos] == '\r') ++pos;
  if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
  return pos;
}

}  // namespace

ParsedLines ParseLines(std::string_view bytes) {
  ParsedLines parsed;
  // The game itself stops reading at a NUL, and so do the lines.
  if (const std::size_t nul = bytes.find('\0'); nul != std::string_view::npos) {
    bytes = bytes.substr(0, nul);
    parsed.cutAtNul = true;
  }
  BreakFinder breaks(bytes);
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t end = breaks.Next(pos);
    parsed.lines.emplace_back(bytes.substr(pos, end - pos));
    pos = SkipBreak(bytes, end);
  }
  return parsed;
}

std::string SerializeLines(const Lines& lines) {
  std::size_t size = 0;
  for (const std::string& line : lines) size += line.size() + 2;
  // Sized once and filled by plain copies: appending checks the capacity twice per line, and
  // took twice as long on a large file.
  std::string bytes(size, '\0');
  char* out = bytes.data();
  for (const std::string& line : lines) {
    out = std::copy(line.begin(), line.end(), out);
    *out++ = '\r';
    *out++ = '\n';
  }
  return bytes;
}

}  // namespace config
