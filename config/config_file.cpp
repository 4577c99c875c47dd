#include "config/config_file.h"

#include <variant>

namespace config {

namespace {

constexpr bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// After a line: one CR if it stands next, then one LF if it stands next.
std::size_t SkipBreak(std::string_view bytes, std::size_t pos) {
  if (pos < bytes.size() && bytes[pos] == '\r') ++pos;
  if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
  return pos;
}

}  // namespace

std::optional<std::string> FindConfigFile() {
  for (std::string_view candidate : kCandidates) {
    std::string path = platform::NativePath(candidate);
    if (platform::FileExists(path)) return path;
  }
  return std::nullopt;
}

ParsedLines ParseLines(std::string_view bytes) {
  ParsedLines parsed;
  // The game itself stops reading at a NUL, and so do the lines.
  if (const std::size_t nul = bytes.find('\0'); nul != std::string_view::npos) {
    bytes = bytes.substr(0, nul);
    parsed.cutAtNul = true;
  }
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t end = pos;
    while (end < bytes.size() && !IsLineBreak(bytes[end])) ++end;
    parsed.lines.emplace_back(bytes.substr(pos, end - pos));
    pos = SkipBreak(bytes, end);
  }
  return parsed;
}

std::string SerializeLines(const Lines& lines) {
  std::size_t size = 0;
  for (const std::string& line : lines) size += line.size() + 2;
  std::string bytes;
  bytes.reserve(size);
  for (const std::string& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

LoadResult LoadFile(const std::string& path) {
  LoadResult result;
  auto read = platform::ReadWholeFile(path);
  if (auto* error = std::get_if<platform::FileError>(&read)) {
    result.error = std::move(*error);
  } else {
    result.parsed = ParseLines(std::get<std::string>(read));
  }
  return result;
}

std::optional<platform::FileError> SaveFile(const std::string& path, const Lines& lines) {
  return platform::ReplaceFileAtomically(path, SerializeLines(lines));
}

}  // namespace config
