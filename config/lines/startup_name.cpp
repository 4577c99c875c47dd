#include "config/lines/startup_name.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "config/lines/command_buffer.h"
#include "files/small_file.h"
#include "os/calls.h"
#include "os/paths.h"

namespace config {

namespace {

constexpr std::string_view kBaseGame = "baseq3";
constexpr std::string_view kDemoGame = kGameFolders[0];

}  // namespace

std::vector<std::string> AutoexecCandidates(const std::string& configPath) {
  const std::string_view gameFolder = os::FolderOf(configPath);
  std::vector<std::string> candidates{os::JoinPath(gameFolder, kAutoexecName)};
  const std::string_view gameName = os::NameOf(gameFolder);
  // The demo is a game of its own: it reads demoq3 alone. Any other folder than the two is a
  // mod's, searched before baseq3.
  if (gameName != kBaseGame && gameName != kDemoGame) {
    const std::string_view place = os::FolderOf(gameFolder);
    candidates.push_back(os::JoinPath(os::JoinPath(place, kBaseGame), kAutoexecName));
  }
  return candidates;
}

std::optional<StartupName> NameSetAtStart(const ConfigFile& file) {
  for (const std::string& path : AutoexecCandidates(file.path)) {
    if (!files::FileExists(path)) continue;
    // A byte more than the game runs tells whether it runs the file at all.
    const std::size_t largest = LargestAutoexecRun(file.place.readers);
    const std::optional<std::string> bytes = files::ReadFileStart(path, largest + 1);
    if (!bytes) return std::nullopt;
    const std::string_view text(bytes->data(), std::min(bytes->find('\0'), bytes->size()));
    if (text.size() > largest) return std::nullopt;
    std::optional<NameSetting> setting = LastNameSetting(text);
    if (!setting) return std::nullopt;
    return StartupName{os::calls.fullPath(path), std::move(*setting)};
  }
  return std::nullopt;
}

}  // namespace config
