#include "config/game_folder.h"

#include <utility>
#include <vector>

#include "config/system_calls.h"
#include "files/files.h"

namespace config {

namespace {

#if defined(_WIN32)
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

constexpr std::string_view kLaterReleasePack = "baseq3\\pak8.pk3";

// A folder of the player's that a home lies in: the one an environment variable names, else
// one below $HOME (none where `belowHome` is null).
struct BaseFolder {
  const char* variable;   // null: there is none to ask
  const char* belowHome;  // "" is $HOME itself
};

// One way the game lays out its home: its configuration below one base folder, its state
// below another, each in a folder of the same name.
struct HomeLayout {
  BaseFolder configuration;
  BaseFolder state;
  std::string_view name;
};

// The homes the game may keep, in the order it chooses between them: the first whose
// configuration folder exists is the home. A layout that does not exist holds no file, so
// the game's fallback onto a home not made yet changes nothing here.
#if defined(_WIN32)
// The maintained engine keeps its home in the user's application data (the system's folder
// call gives what %APPDATA% names); release 1.32 keeps none on Windows and reads the install
// folder, the start folder.
constexpr HomeLayout kHomes[] = {
    {{"APPDATA", nullptr}, {"APPDATA", nullptr}, "Quake3"},
};
#else
constexpr HomeLayout kHomes[] = {
    // The maintained engine's layout after the XDG base folders, whenever it exists; then a
    // ~/.q3a beside it is not read.
    {{"XDG_CONFIG_HOME", ".config"}, {"XDG_STATE_HOME", ".local/state"}, "Quake3"},
    // Release 1.32's home, which the maintained engine keeps using while it exists and the
    // XDG one does not: configuration and state in one folder.
    {{nullptr, ""}, {nullptr, ""}, ".q3a"},
};
#endif

std::optional<std::string> Resolve(const BaseFolder& base) {
  if (base.variable != nullptr) {
    if (auto named = system::EnvironmentVariable(base.variable)) return named;
  }
  if (base.belowHome == nullptr) return std::nullopt;
  std::optional<std::string> home = system::EnvironmentVariable("HOME");
  if (!home || *base.belowHome == '\0') return home;
  return JoinPath(*home, base.belowHome);
}

struct Place {
  std::string folder;  // empty: the start folder
  std::string stateFolder;
  bool isHome;
};

std::optional<Place> GameHome() {
  for (const HomeLayout& layout : kHomes) {
    const std::optional<std::string> configuration = Resolve(layout.configuration);
    if (!configuration) continue;
    std::string folder = JoinPath(*configuration, layout.name);
    if (system::KindOf(folder) == system::EntryKind::None) continue;
    const std::optional<std::string> state = Resolve(layout.state);
    return Place{std::move(folder), state ? JoinPath(*state, layout.name) : std::string(), true};
  }
  return std::nullopt;
}

// The start folder; then the game's home, if the player has one.
std::vector<Place> Places() {
  std::vector<Place> places{{"", "", false}};
  if (std::optional<Place> home = GameHome()) places.push_back(std::move(*home));
  return places;
}

}  // namespace

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && path.back() != kSeparator) path += kSeparator;
  path += name;
  return path;
}

std::optional<ConfigFile> FindConfigFile() {
  for (const Place& place : Places()) {
    for (std::string_view gameFolder : kGameFolders) {
      std::string path = JoinPath(JoinPath(place.folder, gameFolder), kConfigName);
      if (!files::FileExists(path)) continue;
      // Where the home has no state folder of its own to name, none is looked at.
      std::string state = place.isHome && place.stateFolder.empty()
                              ? std::string()
                              : JoinPath(place.stateFolder, gameFolder);
      return ConfigFile{std::move(path), std::move(state), place.isHome};
    }
  }
  return std::nullopt;
}

std::vector<std::string> GameHomeFolders() {
  std::vector<std::string> folders;
  for (const HomeLayout& layout : kHomes) {
    if (const std::optional<std::string> configuration = Resolve(layout.configuration)) {
      folders.push_back(JoinPath(*configuration, layout.name));
    }
  }
  return folders;
}

// Release 1.32 added baseq3/pak1.pk3 to pak8.pk3, and the later engines refuse to start
// without them; the same existence test as the configuration file's.
bool HoldsLaterRelease() { return files::FileExists(files::NativePath(kLaterReleasePack)); }

bool ReadByLaterRelease(const ConfigFile& file) { return file.inHome || HoldsLaterRelease(); }

std::string FullPath(const ConfigFile& file) { return system::FullPath(file.path); }

std::optional<StartFolderError> EnterStartFolder(const std::string& folder) {
  using Kind = StartFolderError::Kind;
  switch (system::KindOf(folder)) {
    case system::EntryKind::None:
      return StartFolderError{Kind::Missing};
    case system::EntryKind::Other:
      return StartFolderError{Kind::NotAFolder};
    case system::EntryKind::Folder:
      break;
  }
  if (const int code = system::EnterFolder(folder)) return StartFolderError{Kind::NotEntered, code};
  return std::nullopt;
}

}  // namespace config
