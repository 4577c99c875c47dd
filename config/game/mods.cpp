#include "config/game/mods.h"

#include <algorithm>
#include <string_view>

#include "config/game/ascii_case.h"
#include "config/game/game_folder.h"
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
  os::Result<std::vector<os::FolderEntry>> entries = os::calls.listFolder(folder);
  return entries ? std::move(*entries) : std::vector<os::FolderEntry>();
}

bool HoldsPack(const std::string& folder) {
  const std::vector<os::FolderEntry> entries = Listed(folder);
  return std::any_of(entries.begin(), entries.end(), [](const os::FolderEntry& entry) {
    return entry.isFolder ? EndsWithIgnoringCase(entry.name, ".pk3dir")
                          : EndsWithIgnoringCase(entry.name, ".pk3");
  });
}

}  // namespace

std::vector<std::string> ModsWithOwnFile(const std::string& place) {
  std::vector<std::string> mods;
  for (const os::FolderEntry& entry : Listed(place)) {
    if (!entry.isFolder || entry.name.starts_with('.') || IsGameFolder(entry.name)) continue;
    const std::string folder = os::JoinPath(place, entry.name);
    if (!files::FileExists(os::JoinPath(folder, kConfigName)) || !HoldsPack(folder)) continue;
    mods.push_back(entry.name);
  }
  std::sort(mods.begin(), mods.end(), [](const std::string& a, const std::string& b) {
    return ComesBeforeIgnoringCase(a, b);
  });
  return mods;
}

}  // namespace config
