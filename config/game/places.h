// The places the game's configuration is looked for in, in order: the start folder, the
// game's home, and where the system knows of more (installs on Windows, the sandboxed package
// on Linux). Each place holds the game folders, baseq3 and demoq3, and the mods beside them.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace config {

// The games that may read the files of a place.
enum class Readers {
  AllReleases,       // release 1.32 and the releases before it, and the engines after it
  LaterEnginesOnly,  // only the engines after release 1.32 (the maintained one and its forks)
};

struct Place {
  enum class Kind {
    StartFolder,  // the folder Tagsmith works on
    Home,         // the game's home of the player's
    Install,      // a folder the system knows the game to be installed in
    Sandbox,      // the home inside the sandboxed package's folder
  };
  Kind kind;
  // The folder that holds baseq3 and the mods (and each game folder's autoexec.cfg), in the
  // system's form; empty: the start folder.
  std::string root;
  // Where the maintained engine keeps its pid file, below a folder of the game folder's name
  // (empty: the start folder); none where none is looked at.
  std::optional<std::string> stateRoot;
  Readers readers;
  // Where the engine keeps the packs it fetches for this home, below a folder of the game
  // folder's name, where that is a folder of its own (the XDG layout's data home); else none.
  std::optional<std::string> dataRoot = std::nullopt;
};

// Where the game itself lies, with its packs (the start folder, an install): the pack there
// tells the release, and release 1.32 runs from there.
bool HoldsTheGame(const Place& place);

// The folders the game may keep its home in on this system, in the order it chooses between
// them, whether they exist or not: where a player who has none yet finds the game's file once
// the game has started.
std::vector<std::string> GameHomeFolders();

// The places in the order a file is looked for; only those that may hold one (a home that
// the game would not choose, an install the system does not know of, is left out).
std::vector<Place> Places();

// The folders a file is looked for in beside the start folder, in the order they are looked
// at: every home the game may choose (GameHomeFolders), then the installs or the sandboxed
// package's homes that Places gives.
std::vector<std::string> FoldersLookedIn();

}  // namespace config
