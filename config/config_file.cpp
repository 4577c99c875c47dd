#include "config/config_file.h"

#include <utility>
#include <variant>

namespace config {

LoadResult LoadFile(const std::string& path) {
  // Any failure while reading or cutting the lines, out of memory among them, is a file that
  // could not be read: the list must not look like an empty file that loaded, or the next
  // save would write it over the whole configuration.
  try {
    LoadResult result;
    auto read = files::ReadWholeFile(path);
    if (auto* error = std::get_if<files::FileError>(&read)) {
      result.error = std::move(*error);
    } else {
      result.parsed = ParseLines(std::get<std::string>(read));
    }
    return result;
  } catch (...) {
    return LoadResult{{}, files::FileError{files::FileError::Kind::Open, path}};
  }
}

std::optional<files::FileError> SaveFile(const std::string& path, const Lines& lines) {
  return files::WriteWholeFile(path, SerializeLines(lines));
}

}  // namespace config
