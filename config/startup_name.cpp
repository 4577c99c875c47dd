#include "config/startup_name.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "config/command_buffer.h"
#include "config/system_calls.h"
#include "files/files.h"

namespace config {

namespace {

constexpr std::string_view kBaseGame = "baseq3";
constexpr std::string_view kDemoGame = kGameFolders[0];

bool IsSeparator(char c) {
#if defined(_WIN32)
  return c == '\\' || c == '/';
#else
  return c == '/';
#endif
}

// Where the last part of the path begins.
std::size_t LastPartAt(std::string_view path) {
  for (std::size_t at = path.size(); at > 0; --at) {
    if (IsSeparator(path[at - 1])) return at;
  }
  return 0;
}

// The folder of the path, without its separator; empty for a name alone.
std::string_view FolderOf(std::string_view path) {
  const std::size_t at = LastPartAt(path);
  return path.substr(0, at == 0 ? 0 : at - 1);
}

}  // namespace

std::vector<std::string> AutoexecCandidates(const std::string& configPath) {
  const std::string_view gameFolder = FolderOf(configPath);
  std::vector<std::string> candidates{JoinPath(gameFolder, kAutoexecName)};
  const std::string_view gameName = gameFolder.substr(LastPartAt(gameFolder));
  // The demo is a game of its own: it reads demoq3 alone. Any other folder than the two is a
  // mod's, searched before baseq3.
  if (gameName != kBaseGame && gameName != kDemoGame) {
    const std::string_view place = FolderOf(gameFolder);
    candidates.push_back(JoinPath(JoinPath(place, kBaseGame), kAutoexecName));
  }
  return candidates;
}

std::optional<StartupName> NameSetAtStart(const ConfigFile& file) {
  for (const std::string& path : AutoexecCandidates(file.path)) {
    if (!files::FileExists(path)) continue;
    // A byte more than the game runs tells whether it runs the file at all.
    const std::size_t largest = LargestAutoexecRun(file.place.readers);
    const std::optional<std::string> bytes = system::ReadFileStart(path, largest + 1);
    if (!bytes) return std::nullopt;
    const std::string_view text(bytes->data(), std::min(bytes->find('\0'), bytes->size()));
    if (text.size() > largest) return std::nullopt;
    std::optional<NameSetting> setting = LastNameSetting(text);
    if (!setting) return std::nullopt;
    return StartupName{system::FullPath(path), std::move(*setting)};
  }
  return std::nullopt;
}

}  // namespace config
