#include "config/lines/startup_name.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <variant>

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
  // A byte more than the game runs tells whether it runs the file at all.
  const std::size_t largest = LargestAutoexecRun(file.place.readers);
  for (const std::string& path : AutoexecCandidates(file.path)) {
    auto read = files::ReadFileStartThroughLinks(path, largest + 1);
    if (const files::NotRead* why = std::get_if<files::NotRead>(&read)) {
      switch (*why) {
        case files::NotRead::Missing:
        case files::NotRead::Failed:  // the game looks on where it cannot open the file
          continue;
        case files::NotRead::PlantedLink:
          return StartupName{os::calls.fullPath(path), std::nullopt};
        case files::NotRead::NotPlain:  // the game would wait for it, and runs nothing else
          break;
      }
      return std::nullopt;
    }
    const std::string& bytes = std::get<std::string>(read);
    const std::string_view text(bytes.data(), std::min(bytes.find('\0'), bytes.size()));
    if (text.size() > largest) return std::nullopt;
    std::optional<NameSetting> setting = LastNameSetting(text);
    if (!setting) return std::nullopt;
    return StartupName{os::calls.fullPath(path), std::move(*setting)};
  }
  return std::nullopt;
}

}  // namespace config
