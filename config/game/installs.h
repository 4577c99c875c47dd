// The installs of the game that Windows knows of, as the maintained engine finds them: the
// shop's (Steam, app 2200), GOG's and the Microsoft Store's.
#pragma once

#include <string>
#include <vector>

namespace config {

// The install folders in the order the engine looks at them, each once: the shop's uninstall
// entry, else the folder below the shop client and below each further library of its list;
// then GOG's entry; then the Store's folder below Program Files. A folder may not exist. The
// registry is the system's (os/calls.h).
std::vector<std::string> KnownInstalls();

}  // namespace config
