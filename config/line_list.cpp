#include "config/line_list.h"

#include <iterator>
#include <utility>

#include "config/config_file.h"
#include "config/game_folder.h"
#include "config/running_game.h"

namespace config {

std::optional<files::FileError> LineList::Load(const std::string& path) {
  LoadResult loaded = LoadFile(path);
  lines_ = std::move(loaded.parsed.lines);
  pending_ = 0;
  return std::move(loaded.error);
}

SaveResult LineList::SaveNameLine(const std::string& line, SaveQuestions& questions) {
  using Outcome = SaveResult::Outcome;
  const std::optional<ConfigFile> target = FindConfigFile();
  if (!target) {
    KeepForLater(line);
    return {Outcome::NoTarget, std::nullopt};
  }
  // Before anything is read or written: a No leaves the file and the list as they were.
  if (GameRuns(*target) && !questions.SaveWhileGameRuns()) return {Outcome::Declined, std::nullopt};
  LoadResult current = LoadFile(target->path);
  if (current.error) {
    KeepForLater(line);
    return {Outcome::ReadFailed, std::move(current.error)};
  }
  const bool declined = current.parsed.cutAtNul && !questions.DropAfterNul();

  // Made apart and then put in place, so that running out of memory midway loses no line.
  Lines next = std::move(current.parsed.lines);
  next.insert(next.end(), lines_.end() - static_cast<std::ptrdiff_t>(pending_), lines_.end());
  if (!declined) next.push_back(line);
  lines_ = std::move(next);
  if (declined) return {Outcome::Declined, std::nullopt};
  ++pending_;

  if (auto error = SaveFile(target->path, lines_)) return {Outcome::WriteFailed, std::move(error)};
  pending_ = 0;
  return {Outcome::Saved, std::nullopt};
}

void LineList::KeepForLater(const std::string& line) {
  lines_.push_back(line);
  ++pending_;
}

}  // namespace config
