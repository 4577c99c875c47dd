// Where the game keeps the configuration files it reads, and what the folder Tagsmith works on
// holds. The start folder (the current directory, or the folder given on the command line)
// comes first, as it always did; where it holds no file, the game's home does, chosen as the
// game chooses it, and then the other places the system knows of (config/game/places.h).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/game/places.h"

namespace config {

// The game folders a configuration file is looked for in, in this order, below each place:
// the demo's, then the full game's.
inline constexpr std::array<std::string_view, 2> kGameFolders = {"demoq3", "baseq3"};
inline constexpr std::string_view kConfigName = "q3config.cfg";

// A configuration file Tagsmith reads and writes, and what follows from where it lies.
struct ConfigFile {
  std::string path;  // in the system's form; relative to the start folder when found there
  // The game folder's state below the same home (or the start folder): where the maintained
  // engine that reads the file keeps its pid file. Empty where the place has none to name.
  std::string stateFolder;
  std::string gameFolder;  // the folder it lies in: demoq3, baseq3 or a mod's
  Place place;
};

// The files a save writes, all in one place: the main one, and those of the mods beside it.
struct ConfigFiles {
  ConfigFile main;
  std::vector<ConfigFile> mods;  // by the mods' names
};

// The places are looked at in turn, the start folder first: the first that holds a file. In
// it the game folders are looked at in turn, and the first file found is the main one; the
// mods with a file of their own beside it go with it. A place that holds no file of a game
// folder but mods' files counts too: then the first mod's file by name is the main one.
// None if no place holds a file.
std::optional<ConfigFiles> FindConfigFiles();
// The main file of those.
std::optional<ConfigFile> FindConfigFile();

// Whether the place's game is release 1.32 or later: its baseq3/pak8.pk3 is a file.
bool HoldsLaterRelease(const Place& place);

// Whether the game that reads the file is release 1.32 or a later engine: only those keep a
// home, so a file found there is theirs; where the game itself lies, the pack tells.
bool ReadByLaterRelease(const ConfigFile& file);

// The file's path as the user reads it: a full one.
std::string FullPath(const ConfigFile& file);

// The folder given on the command line becomes the start folder.
struct StartFolderError {
  enum class Kind { Missing, NotAFolder, NotEntered };
  Kind kind;
  int code = 0;  // for NotEntered: errno or GetLastError() of the change of folder
};
std::optional<StartFolderError> EnterStartFolder(const std::string& folder);

}  // namespace config
