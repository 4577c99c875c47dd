/*
 * Turns the places, in their order, into the configuration files to read and save. FindConfigFiles
 * hands each place to FilesIn and stops at the first that yields a file, so files from two places
 * never mix; FindConfigFile keeps just the main one. No result is kept between calls. A relative
 * path holds only for the current directory, so EnterStartFolder has to come before the search.
 */
#include "config/game_folder.h"

#include <utility>
#include <vector>

#include "config/mods.h"
#include "config/system_calls.h"
#include "files/files.h"

namespace config {

namespace {

#if defined(_WIN32)
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

// The pack that release 1.32 added, below a place.
constexpr std::string_view kLaterReleasePack = "baseq3\\pak8.pk3";

// Only builds the paths; whether the file exists is for the caller to know.
ConfigFile FileIn(const Place& place, std::string_view gameFolder) {
  // Where the place has no state folder to name, none is looked at.
  return ConfigFile{JoinPath(JoinPath(place.root, gameFolder), kConfigName),
                    place.stateRoot ? JoinPath(*place.stateRoot, gameFolder) : std::string(),
                    std::string(gameFolder), place};
}

std::optional<ConfigFiles> FilesIn(const Place& place) {
  std::optional<ConfigFile> main;
  for (std::string_view gameFolder : kGameFolders) {
    ConfigFile file = FileIn(place, gameFolder);
    if (files::FileExists(file.path)) {
      // Stops here: with a file in both demoq3 and baseq3, the baseq3 one is in neither main nor
      // mods.
      main = std::move(file);
      break;
    }
  }
  std::vector<ConfigFile> mods;
  for (const std::string& mod : ModsWithOwnFile(place.root)) mods.push_back(FileIn(place, mod));
  if (!main) {
    if (mods.empty()) return std::nullopt;
    main = std::move(mods.front());
    // The moved-from entry must go, or mods would keep a hollow duplicate: mods a and b become
    // main a and mods b.
    mods.erase(mods.begin());
  }
  return ConfigFiles{std::move(*main), std::move(mods)};
}

}  // namespace

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  // An empty folder gets no separator, as "/baseq3" would start at the root instead of the current
  // directory.
  if (!path.empty() && path.back() != kSeparator) path += kSeparator;
  path += name;
  return path;
}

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
  return files::FileExists(JoinPath(place.root, files::NativePath(kLaterReleasePack)));
}

bool ReadByLaterRelease(const ConfigFile& file) {
  return !HoldsTheGame(file.place) || HoldsLaterRelease(file.place);
}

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
  // Even an existing folder can refuse entry; any nonzero code means failure.
  if (const int code = system::EnterFolder(folder)) return StartFolderError{Kind::NotEntered, code};
  return std::nullopt;
}

}  // namespace config
