// A name saved into every file of the game's that should hold it: the main file found, and on
// the player's word the files of the mods beside it. Each file gets the whole save of its own
// line list (its re-read, its lock, its questions, the lines it keeps for the next save).
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/game/game_folder.h"
#include "config/save/line_list.h"

namespace config {

// What a save asks before it writes, of all its files; each answers true to go on.
class NameSaveQuestions {
 public:
  // The game that reads a file runs (SaveQuestions); asked once for all the files.
  virtual bool SaveWhileGameRuns() = 0;
  // An autoexec.cfg sets the name at the game's start (SaveQuestions); asked once for each
  // autoexec.cfg, whose answer holds for every file after which the game runs it.
  virtual bool SaveDespiteNameSetAtStart(const StartupName& startup) = 0;
  // The file at `path` holds a NUL (SaveQuestions); `ofSeveral`: mods with files of their own
  // lie beside the main file, so that the save may write more files than this one.
  virtual bool DropAfterNul(const std::string& path, bool ofSeveral) = 0;
  // The file would be larger than the engines that may read it run (SaveQuestions).
  virtual bool SaveBeyondCommandBuffer(std::size_t size, std::size_t largest) = 0;
  // Beside the main file (in the game folder `mainFolder`) lie mods with files of their own
  // (their folders' names, in order): whether the name goes into theirs too.
  virtual bool IntoModsToo(const std::string& mainFolder, const std::vector<std::string>& mods) = 0;

 protected:
  ~NameSaveQuestions() = default;
};

// What came of the save of one file.
struct FileSaved {
  std::optional<ConfigFile> file;  // none where no file was found (NoTarget)
  SaveResult result;
};

class NameSaver {
 public:
  // The main file's lines, loaded when the window shows and saved onto since.
  const LineList& MainLines() const { return main_; }

  LoadOutcome Load(const ConfigFile& main) { return main_.Load(main.path); }

  // Finds the files afresh and saves the line into the main one, then, where mods with files
  // of their own lie beside it, asks once and saves it into each of theirs on a yes. A No to
  // a running game ends the save, and so does a No to the autoexec.cfg run after the main file
  // (the name would not hold where the player plays most); a No to a mod's own autoexec.cfg
  // leaves that mod's file alone. A file that fails leaves the others to be saved. The
  // question of a running game is asked once for all the files, that of an autoexec.cfg once
  // for each. What came of each file, the main one first.
  std::vector<FileSaved> SaveNameLine(const std::string& line, NameSaveQuestions& questions);

 private:
  LineList main_;
  std::map<std::string, LineList> mods_;  // by the file's path
};

}  // namespace config
