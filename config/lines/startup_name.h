// What sets the name again when the game starts: the autoexec.cfg it runs right after the
// configuration file. Its last command that sets the name overrides the saved one at every
// start, and the game then writes that name back. The file is only read, never changed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/game/game_folder.h"
#include "config/lines/name_setting.h"

namespace config {

inline constexpr std::string_view kAutoexecName = "autoexec.cfg";

// The autoexec.cfg files the game looks for after the configuration file at `configPath`, in
// its order (the first that exists runs): the one beside it, then for a mod's file baseq3's in
// the same place.
std::vector<std::string> AutoexecCandidates(const std::string& configPath);

struct StartupName {
  std::string path;  // the autoexec.cfg's full path, in the system's form
  // The command that sets the name; none where the file is not read because a link on its
  // way could have been planted by another user: the game runs it all the same, and may take
  // a name from it.
  std::optional<NameSetting> setting;
};

// The autoexec.cfg the game runs after `file`, where it sets the name or is not read for its
// link; none where nothing there sets the name, as far as can be told. The game opens it
// through links, and so it is read here, by the file layer's rule for links (a FIFO or a
// device in its place is never opened). It is read only as far as the engines that may read it
// run it: a file larger than their buffer (up to a NUL) is skipped by the game and so here; one
// that cannot be opened the game passes over, as it does a missing one.
std::optional<StartupName> NameSetAtStart(const ConfigFile& file);

}  // namespace config
