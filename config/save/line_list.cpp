#include "config/save/line_list.h"

#include <utility>
#include <variant>

#include "config/game/running_game.h"
#include "config/lines/command_buffer.h"
#include "config/save/config_file.h"

namespace config {

LoadOutcome LineList::Load(const std::string& path) {
  LoadResult loaded = LoadFile(path);
  lines_ = std::move(loaded.parsed.lines);
  pending_ = 0;
  return {std::move(loaded.error), loaded.undidInterruptedSave};
}

SaveResult LineList::SaveNameLine(const std::string& line, SaveQuestions& questions) {
  return SaveNameLine(FindConfigFile(), line, questions);
}

SaveResult LineList::SaveNameLine(const std::optional<ConfigFile>& target, const std::string& line,
                                  SaveQuestions& questions) {
  using Outcome = SaveResult::Outcome;
  if (!target) {
    KeepForLater(line);
    return {Outcome::NoTarget, std::nullopt};
  }
  // Before anything is read or written: a No leaves the file and the list as they were.
  if (GameRuns(*target) && !questions.SaveWhileGameRuns()) return {Outcome::Declined, std::nullopt};
  auto opened = files::OpenFile(target->path, files::Purpose::Save);
  if (auto* error = std::get_if<files::FileError>(&opened)) {
    KeepForLater(line);
    return {Outcome::ReadFailed, std::move(*error)};
  }
  files::OpenedFile& file = std::get<files::OpenedFile>(opened);
  // Room for what is appended to the lines read: the pending lines and the new one, each
  // with its CR LF.
  const std::size_t appended =
      lines_.Text().size() - lines_.TextBeforeLast(pending_).size() + line.size() + 2;
  LoadResult current = ReadLines(file, appended);
  const bool undid = current.undidInterruptedSave;
  if (current.error) {
    KeepForLater(line);
    return {Outcome::ReadFailed, std::move(current.error), undid};
  }
  // Once the file can be saved, and before the questions about its content: what would make
  // the save pointless comes first. A No leaves the list as it was, as before the read.
  if (const std::optional<StartupName> startup = NameSetAtStart(*target);
      startup && !questions.SaveDespiteNameSetAtStart(*startup)) {
    return {Outcome::Declined, std::nullopt, undid};
  }
  bool declined = current.parsed.cutAtNul && !questions.DropAfterNul(target->path);

  // Made apart and then put in place, so that running out of memory midway loses no line.
  Lines next = std::move(current.parsed.lines);
  // A write that failed may have left its bytes after all: then the file holds the lines it
  // was writing, and of the pending lines only those kept since are still to write.
  const bool failedWriteLanded =
      writeFailed_ && next.Text() == lines_.TextBeforeLast(keptSinceFailure_);
  const std::size_t pending = failedWriteLanded ? keptSinceFailure_ : pending_;
  next.AppendLast(lines_, pending);
  // Asked also of a file that was too large before: the game skips it all the same.
  const std::size_t size = next.SizeWith(line);
  const std::size_t largest = LargestConfigRun(target->place.readers);
  declined = declined || (size > largest && !questions.SaveBeyondCommandBuffer(size, largest));
  if (!declined) next.push_back(line);
  lines_ = std::move(next);
  pending_ = pending;
  writeFailed_ = false;
  keptSinceFailure_ = 0;
  if (declined) return {Outcome::Declined, std::nullopt, undid};
  ++pending_;

  if (auto error = file.Write(lines_.Text())) {
    writeFailed_ = true;
    return {Outcome::WriteFailed, std::move(error), undid};
  }
  pending_ = 0;
  return {Outcome::Saved, std::nullopt, undid};
}

void LineList::KeepForLater(const std::string& line) {
  lines_.push_back(line);
  ++pending_;
  if (writeFailed_) ++keptSinceFailure_;
}

}  // namespace config
