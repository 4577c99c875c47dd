// Where the game keeps the configuration file it reads, and what the folder Tagsmith works on
// holds. The start folder (the current directory, or the folder given on the command line)
// comes first, as it always did; where it holds no file, the game's home does, chosen as the
// game chooses it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace config {

// The game folders a configuration file is looked for in, in this order, below each place:
// the demo's, then the full game's.
inline constexpr std::array<std::string_view, 2> kGameFolders = {"demoq3", "baseq3"};
inline constexpr std::string_view kConfigName = "q3config.cfg";

// The configuration file Tagsmith reads and writes, and what follows from where it lies.
struct ConfigFile {
  std::string path;  // in the system's form; relative to the start folder when found there
  // The game folder's state below the same home (or the start folder): where the maintained
  // engine that reads the file keeps its pid file. Empty where the home has none to name.
  std::string stateFolder;
  bool inHome = false;  // in the game's home, not in the start folder
};

// The places are looked at in turn, the start folder first, and in each the game folders in
// turn: the first file found. None if no place holds one.
std::optional<ConfigFile> FindConfigFile();

// The folders the game may keep its home in on this system, in the order it chooses between
// them, whether they exist or not: where a player who has none yet finds the game's file once
// the game has started.
std::vector<std::string> GameHomeFolders();

// Whether the start folder's game is release 1.32 or later: its baseq3/pak8.pk3 is a file.
bool HoldsLaterRelease();

// Whether the game that reads the file is release 1.32 or a later engine: only those keep a
// home, so a file found there is theirs; in the start folder the pack tells.
bool ReadByLaterRelease(const ConfigFile& file);

// The file's path as the user reads it: a full one.
std::string FullPath(const ConfigFile& file);

// A name in a folder, with the system's separator; the empty folder is the start folder.
std::string JoinPath(std::string_view folder, std::string_view name);

// The folder given on the command line becomes the start folder.
struct StartFolderError {
  enum class Kind { Missing, NotAFolder, NotEntered };
  Kind kind;
  int code = 0;  // for NotEntered: errno or GetLastError() of the change of folder
};
std::optional<StartFolderError> EnterStartFolder(const std::string& folder);

}  // namespace config
