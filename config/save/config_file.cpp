#include "config/save/config_file.h"

#include <utility>
#include <variant>

namespace config {

LoadResult ReadLines(files::OpenedFile& file, std::size_t roomAfter) {
  // Any failure while reading or cutting the lines, out of memory among them, is a file that
  // could not be read: the list must not look like an empty file that loaded, or the next
  // save would write it over the whole configuration.
  LoadResult result;
  result.undidInterruptedSave = file.UndidInterruptedSave();
  try {
    auto read = file.Read(roomAfter);
    if (auto* error = std::get_if<files::FileError>(&read)) {
      result.error = std::move(*error);
    } else {
      result.parsed = ParseLines(std::move(std::get<files::Bytes>(read)), roomAfter);
    }
  } catch (...) {
    result.parsed = {};
    result.error = files::FileError{files::FileError::Kind::Open, file.path()};
  }
  return result;
}

LoadResult LoadFile(const std::string& path) {
  try {
    auto opened = files::OpenFile(path);
    if (auto* error = std::get_if<files::FileError>(&opened)) {
      return LoadResult{{}, std::move(*error)};
    }
    return ReadLines(std::get<files::OpenedFile>(opened));
  } catch (...) {
    return LoadResult{{}, files::FileError{files::FileError::Kind::Open, path}};
  }
}

std::optional<files::FileError> SaveFile(const std::string& path, const Lines& lines) {
  return files::WriteWholeFile(path, lines.Text());
}

}  // namespace config
