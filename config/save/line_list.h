// The line list: the configuration file's lines as this run last read or wrote them, followed
// by the name lines that no file holds yet. A save writes onto what the file holds now, not
// onto what it held when the window showed: the game rewrites its configuration while it runs
// and when it quits, and the demoq3 file may be gone, leaving the baseq3 file with lines of
// its own.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "config/game/game_folder.h"
#include "config/lines/line_rules.h"
#include "config/lines/startup_name.h"
#include "files/files.h"

namespace config {

// What a save asks the user before it writes; each answers true to go on.
class SaveQuestions {
 public:
  // The game that reads the file runs: it would write the file anew and drop the name line.
  virtual bool SaveWhileGameRuns() = 0;
  // The autoexec.cfg the game runs after the file sets the name again at every start (or may:
  // it is not read), so that the game takes that name and not the one saved.
  virtual bool SaveDespiteNameSetAtStart(const StartupName& startup) = 0;
  // The file at `path` holds a NUL: the game stops reading there, so writing its lines drops
  // the rest.
  virtual bool DropAfterNul(const std::string& path) = 0;
  // The file would be `size` bytes, more than the `largest` that the engines that may read it
  // run: they would skip the whole file, the name and every other setting with it.
  virtual bool SaveBeyondCommandBuffer(std::size_t size, std::size_t largest) = 0;

 protected:
  ~SaveQuestions() = default;
};

struct LoadOutcome {
  std::optional<files::FileError> error;
  // Opening the file put back the old bytes of a save that was killed while it wrote them.
  bool undidInterruptedSave = false;
};

struct SaveResult {
  enum class Outcome {
    Saved,        // the file holds its current lines, then every pending name line
    NoTarget,     // no candidate is a file; the line is kept for the next save
    ReadFailed,   // the target could not be read again; the line is kept for the next save
    Declined,     // the user said no to a question; the line is not kept
    WriteFailed,  // the file keeps its old bytes; the line is kept for the next save
  };
  Outcome outcome;
  std::optional<files::FileError> error;  // for ReadFailed and WriteFailed
  // Opening the file, before it was read, put back the old bytes of a save that was killed
  // while it wrote them.
  bool undidInterruptedSave = false;
};

class LineList {
 public:
  // The lines in order: the file's, then the pending name lines, oldest first. After a
  // successful save that is what the file holds.
  const Lines& Items() const { return lines_; }

  // Fills the list from the file, when the window shows. A file that cannot be read leaves
  // it empty; every save reads its target again, so that costs no line of the file.
  LoadOutcome Load(const std::string& path);

  // Appends the name line and writes the file's lines as they are now (it is read again),
  // then the pending name lines. A line that cannot be written is kept for the next save; one
  // the user declines is dropped.
  SaveResult SaveNameLine(const std::string& line, SaveQuestions& questions);
  // The same onto a target found by the caller (none: no file is there to write).
  SaveResult SaveNameLine(const std::optional<ConfigFile>& target, const std::string& line,
                          SaveQuestions& questions);

 private:
  void KeepForLater(const std::string& line);

  Lines lines_;
  std::size_t pending_ = 0;  // the last lines of lines_ that no file holds yet
  // The last save that wrote failed: lines_ is what it was writing, which the file may hold
  // after all (where a step reported a failure after the new bytes were in place), followed
  // by the lines that saves since kept without reading the file.
  bool writeFailed_ = false;
  std::size_t keptSinceFailure_ = 0;
};

}  // namespace config
