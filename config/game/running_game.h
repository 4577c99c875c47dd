// Whether the game that reads the configuration file runs now. It writes the whole file anew
// from its memory whenever one of its saved settings changes, and a line added meanwhile is
// gone: a save asks first.
#pragma once

#include "config/game/game_folder.h"

namespace config {

// The maintained engine keeps its process id in ioq3.pid in the state folder that belongs to
// the file, from its start to a clean exit; a file left by a crash names no live process of
// the engine. The engines that keep no such file tell by their processes on Linux and by
// their windows on Windows, for the files of the places they read: release 1.32, Quake3e and
// CNQ3 those where all releases read (on Windows where the game itself lies: the start folder,
// an install); the maintained engine's window those of its home; the sandboxed package's
// instance those of its sandbox.
bool GameRuns(const ConfigFile& file);

}  // namespace config
