// The game's configuration file read whole into lines, and lines written back as the file.
#pragma once

#include <optional>
#include <string>

#include "config/lines/line_rules.h"
#include "files/files.h"

namespace config {

struct LoadResult {
  ParsedLines parsed;  // no lines when the file could not be read
  std::optional<files::FileError> error;
  // Opening the file put back the old bytes of a save that was killed while it wrote them.
  bool undidInterruptedSave = false;
};
LoadResult LoadFile(const std::string& path);
// The lines of a file opened for a save, which then writes onto them, with room for
// `roomAfter` bytes of lines the save appends.
LoadResult ReadLines(files::OpenedFile& file, std::size_t roomAfter = 0);

std::optional<files::FileError> SaveFile(const std::string& path, const Lines& lines);

}  // namespace config
