// The game's configuration file read whole into lines, and lines written back as the file.
#pragma once

#include <optional>
#include <string>

#include "config/line_rules.h"
#include "files/files.h"

namespace config {

struct LoadResult {
  ParsedLines parsed;  // no lines when the file could not be read
  std::optional<files::FileError> error;
};
LoadResult LoadFile(const std::string& path);

std::optional<files::FileError> SaveFile(const std::string& path, const Lines& lines);

}  // namespace config
