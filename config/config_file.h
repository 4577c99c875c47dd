// The game's configuration file: where it is looked for, its line rules, and writing it back.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/files.h"

namespace config {

using Lines = std::vector<std::string>;

// Looked for in this order, relative to the current directory, for reading and for writing.
inline constexpr std::array<std::string_view, 2> kCandidates = {
    "demoq3\\q3config.cfg",
    "baseq3\\q3config.cfg",
};

// The first candidate that exists, in the system's path form; none if neither does.
std::optional<std::string> FindConfigFile();

struct ParsedLines {
  Lines lines;
  bool cutAtNul = false;  // the data held a NUL byte; the lines stop before it
};

// Cuts bytes into lines: CR LF, CR alone and LF alone each end a line; reading ends at the
// first NUL; a final line without a break counts, a break at the very end adds no empty line.
// No byte is converted.
ParsedLines ParseLines(std::string_view bytes);

// Every line followed by CR LF, nothing else.
std::string SerializeLines(const Lines& lines);

struct LoadResult {
  ParsedLines parsed;
  std::optional<files::FileError> error;
};
LoadResult LoadFile(const std::string& path);

std::optional<files::FileError> SaveFile(const std::string& path, const Lines& lines);

}  // namespace config
