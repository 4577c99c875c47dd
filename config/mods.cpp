#include "config/mods.h"

#include <algorithm>
#include <string_view>

#include "config/game_folder.h"
#include "config/system_calls.h"
#include "files/files.h"

namespace config {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// The game compares the names of its folders and packs without regard to case, on every
// system.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return Lower(x) == Lower(y); });
}

bool EndsWithIgnoringCase(std::string_view name, std::string_view end) {
  return name.size() > end.size() && EqualsIgnoringCase(name.substr(name.size() - end.size()), end);
}

bool IsGameFolder(std::string_view name) {
  return std::any_of(kGameFolders.begin(), kGameFolders.end(),
                     [name](std::string_view game) { return EqualsIgnoringCase(name, game); });
}

bool HoldsPack(const std::string& folder) {
  const std::vector<system::FolderEntry> entries = system::ListFolder(folder);
  return std::any_of(entries.begin(), entries.end(), [](const system::FolderEntry& entry) {
    return entry.isFolder ? EndsWithIgnoringCase(entry.name, ".pk3dir")
                          : EndsWithIgnoringCase(entry.name, ".pk3");
  });
}

// By name as the player reads it, the case of the letters aside; the bytes decide a tie.
bool ComesBefore(const std::string& a, const std::string& b) {
  const bool less = std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return Lower(x) < Lower(y); });
  if (less || !EqualsIgnoringCase(a, b)) return less;
  return a < b;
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
  std::sort(mods.begin(), mods.end(), ComesBefore);
  return mods;
}

}  // namespace config
