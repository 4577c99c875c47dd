#include "config/game_folder.h"

#include "files/files.h"

namespace config {

namespace {

constexpr std::string_view kLaterReleasePack = "baseq3\\pak8.pk3";

}  // namespace

std::optional<std::string> FindConfigFile() {
  for (std::string_view place : kPlaces) {
    for (std::string_view candidate : kCandidates) {
      std::string path = files::NativePath(std::string(place) + std::string(candidate));
      if (files::FileExists(path)) return path;
    }
  }
  return std::nullopt;
}

bool HoldsLaterRelease() { return files::FileExists(files::NativePath(kLaterReleasePack)); }

}  // namespace config
