#include "config/game/mods.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "config/game/ascii_case.h"
#include "config/game/game_folder.h"
#include "config/game/pack_bases.h"
#include "files/small_file.h"
#include "os/calls.h"
#include "os/paths.h"

namespace config {

namespace {

// The game compares the names of its folders and packs without regard to case, on every
// system.
bool IsGameFolder(std::string_view name) {
  return std::any_of(kGameFolders.begin(), kGameFolders.end(),
                     [name](std::string_view game) { return EqualsIgnoringCase(name, game); });
}

// A folder that cannot be listed holds nothing.
std::vector<os::FolderEntry> Listed(const std::string& folder) {
  os::Result<std::vector<os::FolderEntry>> entries = os::calls.listFolder(folder, kMostNamesListed);
  return entries ? std::move(*entries) : std::vector<os::FolderEntry>();
}

bool HoldsPack(const std::string& folder) {
  const std::vector<os::FolderEntry> entries = Listed(folder);
  return std::any_of(entries.begin(), entries.end(), [](const os::FolderEntry& entry) {
    return entry.isFolder ? EndsWithIgnoringCase(entry.name, ".pk3dir")
                          : entry.isPlainFile && EndsWithIgnoringCase(entry.name, ".pk3");
  });
}

// Where the mods of a place may keep their packs: its own folder first, then, for a home, the
// other bases, found only for a mod whose own folder holds none.
class ModPacks {
 public:
  explicit ModPacks(const Place& place) : place_(place) {}

  bool Found(std::string_view mod) {
    if (HoldsPack(os::JoinPath(place_.root, mod))) return true;
    if (HoldsTheGame(place_)) return false;
    if (!found_) {
      found_ = true;
      otherBases_ = PackBases(place_);
      otherBases_.erase(otherBases_.begin());  // the place itself, looked at already
    }
    return std::ranges::any_of(
        otherBases_, [mod](const std::string& base) { return HoldsPack(os::JoinPath(base, mod)); });
  }

 private:
  const Place& place_;
  bool found_ = false;
  std::vector<std::string> otherBases_;
};

}  // namespace

std::vector<std::string> ModsWithOwnFile(const Place& place) {
  std::vector<std::string> mods;
  ModPacks packs(place);
  for (const os::FolderEntry& entry : Listed(place.root)) {
    if (!entry.isFolder || entry.name.starts_with('.') || IsGameFolder(entry.name)) continue;
    const std::string folder = os::JoinPath(place.root, entry.name);
    if (!files::FileExists(os::JoinPath(folder, kConfigName)) || !packs.Found(entry.name)) continue;
    mods.push_back(entry.name);
  }
  std::sort(mods.begin(), mods.end(), [](const std::string& a, const std::string& b) {
    return ComesBeforeIgnoringCase(a, b);
  });
  return mods;
}

}  // namespace config
