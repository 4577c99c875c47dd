// The mods of a place: the folders beside baseq3 that the game takes for mods.
#pragma once

#include <string>
#include <vector>

namespace config {

// The mods in the place's folder (empty: the start folder) that hold a configuration file of
// their own, by name. A mod is a folder that holds a pack (a .pk3 file, or a .pk3dir folder,
// in any case of the letters); baseq3 and demoq3 are none, and neither is a hidden folder. A
// folder without a pack is not the game's, whatever it holds: a player's backup, say. The
// place is listed once, and a folder again only where it holds the file.
std::vector<std::string> ModsWithOwnFile(const std::string& place);

}  // namespace config
