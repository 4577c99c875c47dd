/*
 * Lists the folders of a place and keeps those that pass each test in turn: the name alone, then a
 * look for the configuration file, and last a second listing in search of a pack. The names left
 * are sorted, so the result does not hang on the order of the listing.
 */
#include "config/mods.h"

#include <algorithm>
#include <string_view>

#include "config/ascii_case.h"
#include "config/game_folder.h"
#include "config/system_calls.h"
#include "files/files.h"

namespace config {

namespace {

// The game compares the names of its folders and packs without regard to case, on every
// system.
bool IsGameFolder(std::string_view name) {
  return std::any_of(kGameFolders.begin(), kGameFolders.end(),
                     [name](std::string_view game) { return EqualsIgnoringCase(name, game); });
}

bool HoldsPack(const std::string& folder) {
  const std::vector<system::FolderEntry> entries = system::ListFolder(folder);
  return std::any_of(entries.begin(), entries.end(), [](const system::FolderEntry& entry) {
    // The ending must fit the kind of entry: a folder called `pak0.pk3` or a plain file called
    // `mod.pk3dir` does not count.
    return entry.isFolder ? EndsWithIgnoringCase(entry.name, ".pk3dir")
                          : EndsWithIgnoringCase(entry.name, ".pk3");
  });
}

}  // namespace

std::vector<std::string> ModsWithOwnFile(const std::string& place) {
  std::vector<std::string> mods;
  for (const system::FolderEntry& entry : system::ListFolder(place)) {
    if (!entry.isFolder || entry.name.starts_with('.') || IsGameFolder(entry.name)) continue;
    const std::string folder = JoinPath(place, entry.name);
    if (!files::FileExists(JoinPath(folder, kConfigName)) || !HoldsPack(folder)) continue;
    mods.push_back(entry.name);
  }
  std::sort(mods.begin(), mods.end(), [](const std::string& a, const std::string& b) {
    return ComesBeforeIgnoringCase(a, b);
  });
  return mods;
}

}  // namespace config
