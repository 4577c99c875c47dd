// Whether the game that reads the configuration file runs now. It writes the whole file anew
// from its memory whenever one of its saved settings changes, and a line added meanwhile is
// gone: a save asks first.
#pragma once

#include "config/game_folder.h"

namespace config {

// The maintained engine keeps its process id in ioq3.pid in the state folder that belongs to
// the file, from its start to a clean exit; a file left by a crash names no live process.
// Release 1.32 keeps no such file; on Windows its window tells, for a file where the game
// itself lies (the start folder, an install), which is where it reads its own.
bool GameRuns(const ConfigFile& file);

}  // namespace config
