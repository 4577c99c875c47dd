// The mods of a place: the folders beside baseq3 that the game takes for mods.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "config/game/places.h"

namespace config {

// The most names a listing of a place's folder or of a mod's folder looks at. A game's folders
// hold some dozens of packs and mods; one of more names is no game's (a copy of some other
// tree, say), and the names past these are not looked at, so that a listing takes a few MB
// and some tens of milliseconds at most.
inline constexpr std::size_t kMostNamesListed = std::size_t{1} << 16;

// The mods in the place's folder that hold a configuration file of their own, by name. A mod
// is a folder whose packs (.pk3 files, or .pk3dir folders, in any case of the letters) the
// engine finds: where the game itself lies (the start folder, an install), in the mod's
// folder there, as the engine runs from there; in a home, in the mod's folder of any of the
// engine's bases (PackBases), as the engine keeps a mod's configuration in its home and its
// packs in its data home or its install. baseq3 and demoq3 are none, and neither is a hidden
// folder. A folder whose packs no base holds is not the game's, whatever it holds: a
// player's backup, say. A FIFO or a device is no pack, and none is opened.
std::vector<std::string> ModsWithOwnFile(const Place& place);

}  // namespace config
