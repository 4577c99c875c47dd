// The engine's bases, where it takes the game's packs from, for a file found in each kind of
// place: the place first, the XDG data home after the maintained engine's XDG home, then the
// folders the game is installed in. "~/" is the fake home, whose packaged games' folder is
// "~/packaged".
#include "config/game/pack_bases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/game/places.h"
#include "tests/unit/case_name.h"
#include "tests/unit/game_folder.h"

namespace {

using namespace testing_support;
using Kind = config::Place::Kind;

struct BasesCase {
  const char* name;
  const char* home;  // made below the fake home; none: no home
  Kind kind;         // the place of Places() the file is found in
  std::vector<const char*> bases;
  const char* dataHome = nullptr;  // XDG_DATA_HOME, below the fake home
};

#if defined(_WIN32)
#define STORE "~/Program Files/ModifiableWindowsApps/Quake 3/EN"
#define GOG "~/GOG Games/Quake III"
const BasesCase kCases[] = {
    {"StartFolder", nullptr, Kind::StartFolder, {"", GOG, STORE}},
    {"HomeThenInstalls", "Quake3", Kind::Home, {"~/Quake3", "", GOG, STORE}},
    {"InstallOnce", nullptr, Kind::Install, {GOG, "", STORE}},
};
#else
#define SANDBOX "~/.var/app/org.ioquake3.ioquake3/"
#define INSTALLS \
  "", "~/packaged/quake3", SANDBOX "data/Quake3", SANDBOX "config/Quake3", SANDBOX "data/q3a"
const BasesCase kCases[] = {
    {"StartFolder", nullptr, Kind::StartFolder, {INSTALLS}},
    {"XdgHomeThenItsDataHome",
     ".config/Quake3",
     Kind::Home,
     {"~/.config/Quake3", "~/.local/share/Quake3", INSTALLS}},
    {"DataHomeWhereTheVariableSays",
     ".config/Quake3",
     Kind::Home,
     {"~/.config/Quake3", "~/data/Quake3", INSTALLS},
     "data"},
    {"OldHomeHasNoDataHome", ".q3a", Kind::Home, {"~/.q3a", INSTALLS}},
    {"SandboxOnce",
     nullptr,
     Kind::Sandbox,
     {SANDBOX "config/Quake3", "", "~/packaged/quake3", SANDBOX "data/Quake3", SANDBOX "data/q3a"}},
};
#endif

class PackBases : public ::testing::TestWithParam<BasesCase> {
 protected:
  std::string Expand(std::string_view path) const {
    if (!path.starts_with("~/")) return std::string(path);
    return (game.home().root() / std::string(path.substr(2))).make_preferred().string();
  }
  GameFolder game;
};

TEST_P(PackBases, InTheEnginesOrder) {
  const BasesCase& c = GetParam();
#if defined(_WIN32)
  game.home().registry().Set(FakeRegistry::Root::LocalMachine,
                             "SOFTWARE\\GOG.com\\Games\\1441704920", "PATH", Expand(GOG));
#endif
  if (c.home != nullptr) game.home().MakeDirectory(c.home);
  if (c.dataHome != nullptr) game.home().Point("XDG_DATA_HOME", c.dataHome);
  std::vector<std::string> expected;
  for (const char* base : c.bases) expected.push_back(Expand(base));
  for (const config::Place& place : config::Places()) {
    if (place.kind != c.kind) continue;
    EXPECT_EQ(config::PackBases(place), expected);
    return;
  }
  ADD_FAILURE() << "no place of the kind asked for";
}

INSTANTIATE_TEST_SUITE_P(Places, PackBases, ::testing::ValuesIn(kCases), CaseName());

}  // namespace
