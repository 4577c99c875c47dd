#include "config/game/places.h"

#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "config/game/game_folder.h"
#include "config/game/installs.h"
#include "os/calls.h"
#include "os/paths.h"
#include "os/traits.h"

namespace config {

namespace {

// A folder of the player's that a home lies in: the one an environment variable names, else
// one below $HOME (none where `belowHome` is null).
struct BaseFolder {
  const char* variable;   // null: there is none to ask
  const char* belowHome;  // "" is $HOME itself
};

// One way the game lays out its home: its configuration below one base folder, its state
// below another, and the packs it fetches below a third where it keeps them apart (the data
// home), each in a folder of the same name.
struct HomeLayout {
  BaseFolder configuration;
  BaseFolder state;
  std::string_view name;
  Readers readers;
  BaseFolder data = {nullptr, nullptr};  // none: the packs lie in the configuration's folder
};

// The homes the game may keep, in the order it chooses between them: the first whose
// configuration folder exists is the home. A layout that does not exist holds no file, so
// the game's fallback onto a home not made yet changes nothing here.
//
// Where programs keep their files in the user's application data, the maintained engine keeps
// its home there (the system's folder call gives what %APPDATA% names); release 1.32 keeps none
// there and reads the install folder, the start folder.
constexpr HomeLayout kAppDataHomes[] = {
    {{"APPDATA", nullptr}, {"APPDATA", nullptr}, "Quake3", Readers::LaterEnginesOnly},
};
constexpr HomeLayout kXdgHomes[] = {
    // The maintained engine's layout after the XDG base folders, whenever it exists; then a
    // ~/.q3a beside it is not read.
    {{"XDG_CONFIG_HOME", ".config"},
     {"XDG_STATE_HOME", ".local/state"},
     "Quake3",
     Readers::LaterEnginesOnly,
     {"XDG_DATA_HOME", ".local/share"}},
    // Release 1.32's home, which the maintained engine keeps using while it exists and the
    // XDG one does not: configuration and state in one folder.
    {{nullptr, ""}, {nullptr, ""}, ".q3a", Readers::AllReleases},
};

std::span<const HomeLayout> Homes() {
  if (os::kSystem.userFolders == os::UserFolders::AppData) return kAppDataHomes;
  return kXdgHomes;
}

// The maintained engine's sandboxed package keeps its home in the package's own folder below
// ~/.var/app, whatever the XDG variables outside say: its builds after the engine's move to
// the XDG folders in its configuration folder, its earlier ones in its data folder. Its pid
// file holds an id of the sandbox's, which names no process here: none is looked at.
constexpr std::string_view kSandboxHomes[] = {
    ".var/app/org.ioquake3.ioquake3/config/Quake3",
    ".var/app/org.ioquake3.ioquake3/data/q3a",
};

std::optional<std::string> Resolve(const BaseFolder& base) {
  if (base.variable != nullptr) {
    if (auto named = os::calls.variable(base.variable)) return std::move(*named);
  }
  if (base.belowHome == nullptr) return std::nullopt;
  std::optional<std::string> home = os::calls.variable("HOME").ValueOrNone();
  if (!home || *base.belowHome == '\0') return home;
  return os::JoinPath(*home, base.belowHome);
}

std::optional<Place> GameHome() {
  for (const HomeLayout& layout : Homes()) {
    const std::optional<std::string> configuration = Resolve(layout.configuration);
    if (!configuration) continue;
    std::string folder = os::JoinPath(*configuration, layout.name);
    if (os::calls.kindOf(folder) == os::EntryKind::Missing) continue;
    const auto below = [&layout](const BaseFolder& base) -> std::optional<std::string> {
      const std::optional<std::string> resolved = Resolve(base);
      if (!resolved) return std::nullopt;
      return os::JoinPath(*resolved, layout.name);
    };
    return Place{Place::Kind::Home, std::move(folder), below(layout.state), layout.readers,
                 below(layout.data)};
  }
  return std::nullopt;
}

// The places after the home, where the system knows of more: the installs its registry names,
// the sandboxed package's homes.
std::vector<Place> PlacesTheSystemKnows() {
  std::vector<Place> places;
  if (os::kSystem.registryKnowsInstalls) {
    for (std::string& install : KnownInstalls()) {
      std::string state = install;
      places.push_back(
          {Place::Kind::Install, std::move(install), std::move(state), Readers::AllReleases});
    }
  }
  if (os::kSystem.sandboxedPackages) {
    if (const std::optional<std::string> home = os::calls.variable("HOME").ValueOrNone()) {
      for (std::string_view sandbox : kSandboxHomes) {
        places.push_back({Place::Kind::Sandbox, os::JoinPath(*home, sandbox), std::nullopt,
                          Readers::LaterEnginesOnly});
      }
    }
  }
  return places;
}

}  // namespace

std::vector<std::string> GameHomeFolders() {
  std::vector<std::string> folders;
  for (const HomeLayout& layout : Homes()) {
    if (const std::optional<std::string> configuration = Resolve(layout.configuration)) {
      folders.push_back(os::JoinPath(*configuration, layout.name));
    }
  }
  return folders;
}

bool HoldsTheGame(const Place& place) {
  return place.kind == Place::Kind::StartFolder || place.kind == Place::Kind::Install;
}

std::vector<Place> Places() {
  // The start folder's pid files lie in its own game folders, as an install's do.
  std::vector<Place> places{{Place::Kind::StartFolder, "", "", Readers::AllReleases}};
  if (std::optional<Place> home = GameHome()) places.push_back(std::move(*home));
  for (Place& place : PlacesTheSystemKnows()) places.push_back(std::move(place));
  return places;
}

std::vector<std::string> FoldersLookedIn() {
  std::vector<std::string> folders = GameHomeFolders();
  for (Place& place : PlacesTheSystemKnows()) folders.push_back(std::move(place.root));
  return folders;
}

}  // namespace config
