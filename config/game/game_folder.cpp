/*
 * Finds the configuration files to work on, walking the places in order and taking everything from
 * the first that holds a file. FindConfigFile goes through FindConfigFiles, which asks FilesIn
 * about each place; no result is kept, so every search looks at the disk again. EnterStartFolder
 * has to come before a search, since paths found in the start folder are relative to it.
 */
#include "config/game/game_folder.h"

#include <utility>
#include <vector>

#include "config/game/mods.h"
#include "files/small_file.h"
#include "os/calls.h"
#include "os/paths.h"

namespace config {

namespace {

// The pack that release 1.32 added, below a place.
constexpr std::string_view kLaterReleasePack = "baseq3\\pak8.pk3";

ConfigFile FileIn(const Place& place, std::string_view gameFolder) {
  // Where the place has no state folder to name, none is looked at.
  return ConfigFile{os::JoinPath(os::JoinPath(place.root, gameFolder), kConfigName),
                    place.stateRoot ? os::JoinPath(*place.stateRoot, gameFolder) : std::string(),
                    std::string(gameFolder), place};
}

std::optional<ConfigFiles> FilesIn(const Place& place) {
  std::optional<ConfigFile> main;
  // With a file in both demoq3 and baseq3, demoq3's becomes the main one and baseq3's is left out
  // of the result.
  for (std::string_view gameFolder : kGameFolders) {
    ConfigFile file = FileIn(place, gameFolder);
    if (files::FileExists(file.path)) {
      main = std::move(file);
      break;
    }
  }
  std::vector<ConfigFile> mods;
  for (const std::string& mod : ModsWithOwnFile(place)) mods.push_back(FileIn(place, mod));
  if (!main) {
    if (mods.empty()) return std::nullopt;
    // With mods a and b but no main file, a becomes the main one and b alone stays in the list.
    main = std::move(mods.front());
    mods.erase(mods.begin());
  }
  return ConfigFiles{std::move(*main), std::move(mods)};
}

}  // namespace

std::optional<ConfigFiles> FindConfigFiles() {
  for (const Place& place : Places()) {
    if (std::optional<ConfigFiles> found = FilesIn(place)) return found;
  }
  return std::nullopt;
}

std::optional<ConfigFile> FindConfigFile() {
  std::optional<ConfigFiles> found = FindConfigFiles();
  if (!found) return std::nullopt;
  return std::move(found->main);
}

// Release 1.32 added baseq3/pak1.pk3 to pak8.pk3, and the later engines refuse to start
// without them; the same existence test as the configuration file's.
bool HoldsLaterRelease(const Place& place) {
  return files::FileExists(os::JoinPath(place.root, os::NativePath(kLaterReleasePack)));
}

// A home's or sandbox's file gives true without a look at the disk; the pack is tested only for
// the start folder and installs.
bool ReadByLaterRelease(const ConfigFile& file) {
  return !HoldsTheGame(file.place) || HoldsLaterRelease(file.place);
}

std::string FullPath(const ConfigFile& file) { return os::calls.fullPath(file.path); }

std::optional<StartFolderError> EnterStartFolder(const std::string& folder) {
  using Kind = StartFolderError::Kind;
  switch (os::calls.kindOf(folder)) {
    case os::EntryKind::Missing:
      return StartFolderError{Kind::Missing};
    case os::EntryKind::Other:
      return StartFolderError{Kind::NotAFolder};
    case os::EntryKind::Folder:
      break;
  }
  // An existing folder can still refuse entry, so only this failure carries the system's code.
  if (const os::Result<> entered = os::calls.enterFolder(folder); !entered) {
    return StartFolderError{Kind::NotEntered, entered.failure().code};
  }
  return std::nullopt;
}

}  // namespace config
