// Where the file is found: the start folder's first, else the one in the game's home, chosen as
// the game chooses its home; and the colour code that follows from where it lies. The homes
// are fakes, through the environment (form_fixture.h: "~/" is the fake home).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/unit/case_name.h"
#include "tests/unit/form_fixture.h"
#include "ui/wording.h"

namespace {

using namespace testing_support;

// Where no file is found, the message names the folders looked in beside the start folder, in
// the order they are looked at: the homes the game may keep, then the Store's install or the
// sandboxed package's homes.
#if defined(_WIN32)
const std::vector<const char*> kLookedIn = {"~/Quake3",
                                            "~/Program Files/ModifiableWindowsApps/Quake 3/EN"};
#else
const std::vector<const char*> kLookedIn = {"~/.config/Quake3", "~/.q3a",
                                            "~/.var/app/org.ioquake3.ioquake3/config/Quake3",
                                            "~/.var/app/org.ioquake3.ioquake3/data/q3a"};
#endif

struct Variable {
  const char* name;
  const char* value;  // below the home where it starts with "~/"
};

struct PlaceCase {
  const char* name;
  std::vector<const char*> files;    // each holds a line naming itself
  std::vector<const char*> folders;  // made empty
  std::vector<Variable> variables = {};
  const char* written = nullptr;  // the file read and written; none: no file is found
  char escape = '^';
};

std::string LineOf(const char* file) { return std::string("// ") + file; }

class GameHome : public FormTest, public ::testing::WithParamInterface<PlaceCase> {
 protected:
  void SetUp() override {
    for (const char* file : GetParam().files) WriteAt(file, LineOf(file) + "\r\n");
    for (std::string_view folder : GetParam().folders) FolderOf(folder).MakeDirectory(folder);
    for (const auto& [variable, value] : GetParam().variables) {
      const std::string_view below(value);
      if (below.starts_with("~/")) {
        game.home().Point(variable, below.substr(2));
      } else {
        FakeHome::Set(variable, value);
      }
    }
  }
};

TEST_P(GameHome, TheFileFoundIsReadWrittenAndNamed) {
  const PlaceCase& c = GetParam();
  Start();
  if (c.written == nullptr) {
    std::vector<std::string> folders;
    for (const char* folder : kLookedIn)
      folders.push_back(PathOf(folder).make_preferred().string());
    EXPECT_EQ(Texts(), std::vector<std::string>{ui::NoConfigFileText(folders)});
    EXPECT_TRUE(backend.closed);
    for (const char* file : c.files) EXPECT_EQ(ReadAt(file), LineOf(file) + "\r\n") << file;
    return;
  }
  EXPECT_EQ(LinesText(), LineOf(c.written) + "\r\n");

  ClickColour('1');  // "Rot"
  Type("X");
  Save({box::kIdYes});
  EXPECT_EQ(Texts(), (std::vector<std::string>{std::string(msg::kAddWhiteQuestion),
                                               std::string(msg::kNameSaved)}));
  const std::string name = std::string{c.escape, '1'} + "X" + std::string{c.escape, '7'};
  for (const char* file : c.files) {
    const std::string expected =
        LineOf(file) + "\r\n" + (file == c.written ? "set name \"" + name + "\"\r\n" : "");
    EXPECT_EQ(ReadAt(file), expected) << file;
  }

  const std::optional<InfoLines> info = ClickInfo();
  ASSERT_TRUE(info);
  EXPECT_TRUE(std::filesystem::equivalent(info->file, PathOf(c.written))) << info->file;
  EXPECT_EQ(info->codes, c.escape == '^' ? msg::kInfoCaretCodes : msg::kInfoEscCodes);
}

INSTANTIATE_TEST_SUITE_P(
    Places, GameHome,
    ::testing::Values(
        PlaceCase{.name = "StartFolderWinsOverTheHome",
                  .files = {"baseq3/q3config.cfg", HOME_GAME "/demoq3/q3config.cfg"},
                  .folders = {},
                  .written = "baseq3/q3config.cfg",
                  .escape = '\x1B'},
        PlaceCase{.name = "HomeWhereTheStartFolderHasNone",
                  .files = {HOME_GAME "/baseq3/q3config.cfg"},
                  .folders = {"baseq3"},
                  .written = HOME_GAME "/baseq3/q3config.cfg"},
        PlaceCase{.name = "Demoq3BeforeBaseq3InTheHome",
                  .files = {HOME_GAME "/baseq3/q3config.cfg", HOME_GAME "/demoq3/q3config.cfg"},
                  .folders = {},
                  .written = HOME_GAME "/demoq3/q3config.cfg"},
        PlaceCase{.name = "HomeWithoutTheFile", .files = {}, .folders = {HOME_GAME "/baseq3"}},
        PlaceCase{.name = "NothingAnywhere", .files = {}, .folders = {}},
        PlaceCase{.name = "SandboxWithoutTheFile",
                  .files = {},
                  .folders = {"~/.var/app/org.ioquake3.ioquake3/config/Quake3/baseq3"}},
        // The start folder's pack tells nothing about the home's game, which is 1.32 or later
        // either way.
        PlaceCase{.name = "HomeFileWhereTheStartFolderLacksThePack",
                  .files = {HOME_GAME "/baseq3/q3config.cfg", "baseq3/pak7.pk3"},
                  .folders = {},
                  .written = HOME_GAME "/baseq3/q3config.cfg"}),
    CaseName());

// A home below a folder whose name is no plain ASCII, such as a user's home /home/jürgen: the
// file is found and written there, and the Info box names it in its characters.
class HomeOfAGermanName : public FormTest {};

TEST_F(HomeOfAGermanName, IsWrittenAndNamedInItsCharacters) {
  namespace fs = std::filesystem;
  // The folder made by its characters; the variable holds the bytes the system gives for them.
  const fs::path folder = game.home().root() / fs::path(u8"J\u00FCrgen");
  const std::string root = game.home().root().string();
#if defined(_WIN32)
  const char* const variable = "APPDATA";
  const std::string systemFolder = root + "\\J\xFCrgen";
  const fs::path gameFolder = folder / "Quake3" / "baseq3";
  const std::string shown = root + "\\J\xFCrgen\\Quake3\\baseq3\\q3config.cfg";
#else
  const char* const variable = "HOME";
  const std::string systemFolder = root + "/J\xC3\xBCrgen";
  const fs::path gameFolder = folder / ".q3a" / "baseq3";
  const std::string shown = root + "/J\xFCrgen/.q3a/baseq3/q3config.cfg";
#endif
  fs::create_directories(gameFolder);
  std::ofstream(gameFolder / "q3config.cfg", std::ios::binary) << "seta a 1\n";
  FakeHome::Set(variable, systemFolder);
  Start();
  Type("Player");
  Save({box::kIdYes});
  EXPECT_EQ(Texts().back(), msg::kNameSaved);

  const std::optional<InfoLines> info = ClickInfo();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->file, shown);
  std::ifstream in(gameFolder / "q3config.cfg", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
            "seta a 1\r\nset name \"Player^7\"\r\n");
}

#if !defined(_WIN32)
// The maintained engine's XDG home, where it exists.
INSTANTIATE_TEST_SUITE_P(
    XdgPlaces, GameHome,
    ::testing::Values(
        PlaceCase{.name = "XdgHomeOverQ3a",
                  .files = {"~/.q3a/baseq3/q3config.cfg", "~/.config/Quake3/baseq3/q3config.cfg"},
                  .folders = {},
                  .written = "~/.config/Quake3/baseq3/q3config.cfg"},
        // The game would use the XDG home and make its file there: the one in ~/.q3a is not
        // what it reads.
        PlaceCase{.name = "XdgHomeWithoutTheFileHidesQ3a",
                  .files = {"~/.q3a/baseq3/q3config.cfg"},
                  .folders = {"~/.config/Quake3/baseq3"}},
        PlaceCase{
            .name = "XdgConfigHomeNamesTheFolder",
            .files = {"~/.config/Quake3/baseq3/q3config.cfg", "~/cfg/Quake3/baseq3/q3config.cfg"},
            .folders = {},
            .variables = {{"XDG_CONFIG_HOME", "~/cfg"}},
            .written = "~/cfg/Quake3/baseq3/q3config.cfg"},
        PlaceCase{.name = "XdgConfigHomeWithoutQuake3LeavesQ3a",
                  .files = {"~/.config/Quake3/baseq3/q3config.cfg", "~/.q3a/baseq3/q3config.cfg"},
                  .folders = {"~/cfg"},
                  .variables = {{"XDG_CONFIG_HOME", "~/cfg"}},
                  .written = "~/.q3a/baseq3/q3config.cfg"},
        PlaceCase{.name = "EmptyXdgConfigHomeMeansItsDefault",
                  .files = {"~/.config/Quake3/baseq3/q3config.cfg"},
                  .folders = {},
                  .variables = {{"XDG_CONFIG_HOME", ""}},
                  .written = "~/.config/Quake3/baseq3/q3config.cfg"}),
    CaseName());

// The maintained engine's sandboxed package, after the homes outside it: its later builds'
// home, then its earlier builds'. Both are read by engines after 1.32 only.
#define SANDBOX "~/.var/app/org.ioquake3.ioquake3"
INSTANTIATE_TEST_SUITE_P(
    SandboxPlaces, GameHome,
    ::testing::Values(
        PlaceCase{.name = "SandboxWhereNoHomeHoldsTheFile",
                  .files = {SANDBOX "/data/q3a/baseq3/q3config.cfg"},
                  .folders = {"baseq3"},
                  .written = SANDBOX "/data/q3a/baseq3/q3config.cfg"},
        PlaceCase{.name = "SandboxConfigBeforeItsData",
                  .files = {SANDBOX "/data/q3a/baseq3/q3config.cfg",
                            SANDBOX "/config/Quake3/baseq3/q3config.cfg"},
                  .folders = {},
                  .written = SANDBOX "/config/Quake3/baseq3/q3config.cfg"},
        PlaceCase{
            .name = "HomeBeforeTheSandbox",
            .files = {SANDBOX "/config/Quake3/baseq3/q3config.cfg", "~/.q3a/baseq3/q3config.cfg"},
            .folders = {},
            .written = "~/.q3a/baseq3/q3config.cfg"},
        // The XDG home hides ~/.q3a, not the sandbox, which is a game of its own.
        PlaceCase{.name = "XdgHomeWithoutTheFileLeavesTheSandbox",
                  .files = {"~/.q3a/baseq3/q3config.cfg", SANDBOX "/data/q3a/baseq3/q3config.cfg"},
                  .folders = {"~/.config/Quake3/baseq3"},
                  .written = SANDBOX "/data/q3a/baseq3/q3config.cfg"},
        // Flatpak keeps the package's folders below ~/.var/app, whatever the variables say.
        PlaceCase{.name = "SandboxBelowHomeWhateverXdgSays",
                  .files = {"~/cfg/org.ioquake3.ioquake3/config/Quake3/baseq3/q3config.cfg",
                            SANDBOX "/config/Quake3/baseq3/q3config.cfg"},
                  .folders = {},
                  .variables = {{"XDG_CONFIG_HOME", "~/cfg"}},
                  .written = SANDBOX "/config/Quake3/baseq3/q3config.cfg"}),
    CaseName());
#endif

}  // namespace
