// The game's configuration file: where it is looked for, and its lines read from it and
// written back as the file.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "config/line_rules.h"
#include "files/files.h"

namespace config {

// Looked for in this order, relative to the current directory, for reading and for writing.
inline constexpr std::array<std::string_view, 2> kCandidates = {
    "demoq3\\q3config.cfg",
    "baseq3\\q3config.cfg",
};

// The first candidate that exists, in the system's path form; none if neither does.
std::optional<std::string> FindConfigFile();

struct LoadResult {
  ParsedLines parsed;  // no lines when the file could not be read
  std::optional<files::FileError> error;
};
LoadResult LoadFile(const std::string& path);

std::optional<files::FileError> SaveFile(const std::string& path, const Lines& lines);

}  // namespace config
