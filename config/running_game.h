// Whether the game that reads the configuration file runs now. It writes the whole file anew
// from its memory whenever one of its saved settings changes, and a line added meanwhile is
// gone: a save asks first.
#pragma once

#include "config/game_folder.h"

namespace config {

// By the maintained engine's pid file in the file's state folder, and on Windows, for a file
// where the game itself lies (the start folder, an install), by the window of release 1.32,
// which keeps no pid file.
bool GameRuns(const ConfigFile& file);

}  // namespace config
