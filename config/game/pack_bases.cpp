#include "config/game/pack_bases.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "config/game/ascii_case.h"
#include "os/calls.h"
#include "os/paths.h"
#include "os/traits.h"

namespace config {

namespace {

// The game's folder among the system's packaged games: Debian's game-data-packager installs
// the game's packs there, and its launcher starts the engine with it as its base.
constexpr std::string_view kPackagedGame = "quake3";

// The sandboxed package's data home in the XDG layout of today's engine, below $HOME: the
// packs of its configuration home (places.cpp) lie here. Its older builds keep all in one
// home, which Places() gives.
constexpr std::string_view kSandboxDataHome = ".var/app/org.ioquake3.ioquake3/data/Quake3";

bool SameFolder(std::string_view a, std::string_view b) {
  return os::kSystem.namesIgnoreCase ? EqualsIgnoringCase(a, b) : a == b;
}

void AddOnce(std::vector<std::string>& bases, std::string base) {
  const auto same = [&base](const std::string& known) { return SameFolder(known, base); };
  if (std::ranges::none_of(bases, same)) bases.push_back(std::move(base));
}

}  // namespace

std::vector<std::string> PackBases(const Place& place) {
  std::vector<std::string> bases{place.root};
  if (place.dataRoot) AddOnce(bases, *place.dataRoot);
  const std::vector<Place> places = Places();
  AddOnce(bases, std::string());  // the start folder
  for (const Place& known : places) {
    if (known.kind == Place::Kind::Install) AddOnce(bases, known.root);
  }
  if (const std::string packaged = os::calls.packagedGamesFolder(); !packaged.empty()) {
    AddOnce(bases, os::JoinPath(packaged, kPackagedGame));
  }
  if (os::kSystem.sandboxedPackages) {
    if (const std::optional<std::string> home = os::calls.variable("HOME").ValueOrNone()) {
      AddOnce(bases, os::JoinPath(*home, kSandboxDataHome));
    }
    for (const Place& known : places) {
      if (known.kind == Place::Kind::Sandbox) AddOnce(bases, known.root);
    }
  }
  return bases;
}

}  // namespace config
