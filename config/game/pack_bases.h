// The engine's bases: the folders it takes the game's packs from, each holding baseq3 and the
// mods' folders beside it.
#pragma once

#include <string>
#include <vector>

#include "config/game/places.h"

namespace config {

// The bases of the engine that reads a configuration file found in `place`, in the order it
// searches them (a pack of an earlier base wins): the place itself; where the place is a home
// with a data home apart (the maintained engine's XDG layout), that data home, where the
// engine keeps and fetches packs; then the folders the engine runs from, where the game is
// installed: the start folder, the installs the system knows of, the system's packaged game
// data (Debian's) and the sandboxed package's folders. Each once; a folder may not exist. A
// caller joins the game folder (baseq3, a mod's) to each.
std::vector<std::string> PackBases(const Place& place);

}  // namespace config
