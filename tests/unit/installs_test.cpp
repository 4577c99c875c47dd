// The installs Windows knows of, after the start folder and %APPDATA%\Quake3: the shop's
// (its uninstall entry, else below its client and each library of the client's list), GOG's,
// the Store's. The registry is the fake in the system table's entry (fake_registry.h); "~/" is the
// fake home, which the installs lie in too, and which holds the Program Files folders.
#include <gtest/gtest.h>

#if defined(_WIN32)

#include <string>
#include <vector>

#include "config/game/places.h"
#include "tests/unit/case_name.h"
#include "tests/unit/form_fixture.h"
#include "ui/wording.h"

namespace {

using namespace testing_support;
using Root = os::RegistryRoot;

// The cases put this key under LocalMachine and give its folder as InstallLocation; that folder is
// the game's own, so baseq3 lies directly in it.
constexpr const char* kShopKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Steam App 2200";
// Set under CurrentUser, with the folder as SteamPath. It is the client's folder and not the
// game's, so the game is expected further down, at SHOP_GAME.
constexpr const char* kClientKey = "Software\\Valve\\Steam";
constexpr const char* kGogKey = "SOFTWARE\\GOG.com\\Games\\1441704920";
// A macro and not a constant, so that it joins the string literals on either side of it into one
// literal, which a const char* field can point to.
#define SHOP_GAME "steamapps/common/Quake 3 Arena"

struct Value {
  Root root;
  const char* key;
  const char* value;
  const char* data;  // "~/" stands for the fake home's folder
};

// A path beginning with "~/" lies in the fake home; one without it, such as "baseq3/q3config.cfg",
// lies in the start folder.
struct File {
  const char* path;
  // "~\\\\" in it stands for the fake home's folder with its backslashes doubled, as the
  // client's list writes them; none: the file holds a line naming itself.
  const char* bytes = nullptr;
};

// The cases name their fields, and designated initializers must keep the order of declaration, so
// a field moved here has to move in the cases too. `escape` counts only where `written` is set,
// `lookedIn` only where it is not.
struct InstallCase {
  const char* name;
  std::vector<Value> registry;
  std::vector<File> files;
  const char* written = nullptr;  // none: no file is found
  char escape = '\x1B';
  // Where no file is found: the folders that the message names after the home and the Store's.
  std::vector<const char*> lookedIn = {};
};

// The line differs from file to file, so a save that went to the wrong one shows. It ends in a
// line break because the saved name is expected on a line of its own after it.
std::string LineOf(const char* file) { return std::string("// ") + file + "\r\n"; }

class Installs : public FormTest, public ::testing::WithParamInterface<InstallCase> {
 protected:
  // Only lays out the registry and the files. The test calls Start() itself, afterwards, so the
  // search for a configuration file meets the finished layout.
  void SetUp() override {
    const std::string home = game.home().root().string();
    for (const Value& v : GetParam().registry) {
      std::string data = v.data;
      // Only the separator after the home becomes a backslash; the rest stays as the case spells
      // it. "~/steam/" becomes the home, a backslash and "steam/", which keeps the client's own
      // closing slash.
      if (data.starts_with("~/")) data = home + "\\" + data.substr(2);
      game.home().registry().Set(v.root, v.key, v.value, data);
    }
    for (const File& file : GetParam().files) {
      // Null and "" differ: null gives the file its own line, which the test checks later, while
      // "" makes an empty file, enough for a pack that counts by being there.
      if (file.bytes == nullptr) {
        WriteAt(file.path, LineOf(file.path));
        continue;
      }
      std::string bytes = file.bytes;
      std::string doubled;
      for (const char c : home) doubled += c == '\\' ? std::string("\\\\") : std::string(1, c);
      // The pattern is three characters, a tilde and two backslashes, and only the tilde is
      // replaced: with the home C:\a, "~\\Library" becomes "C:\\a\\Library". Each pass uses up one
      // tilde, so the loop ends as long as no folder name in the home's path ends in a tilde.
      for (std::size_t at; (at = bytes.find("~\\\\")) != std::string::npos;) {
        bytes.replace(at, 1, doubled);
      }
      WriteAt(file.path, bytes);
    }
  }
};

TEST_P(Installs, TheFileFoundIsWrittenWithTheInstallsCode) {
  const InstallCase& c = GetParam();
  Start();
  if (c.written == nullptr) {
    // The order matters, since the message is compared as a whole: the home's folder, then those
    // of the case, then the Store's.
    std::vector<std::string> folders = {PathOf("~/Quake3").string()};
    for (const char* folder : c.lookedIn)
      folders.push_back(PathOf(folder).make_preferred().string());
    folders.push_back(
        PathOf("~/Program Files/ModifiableWindowsApps/Quake 3/EN").make_preferred().string());
    EXPECT_EQ(Texts(), std::vector<std::string>{ui::NoConfigFileText(folders)});
    // Files with bytes of their own, such as the library list, are passed over here; the others
    // must still hold just their line.
    for (const File& file : c.files) {
      if (file.bytes == nullptr) {
        EXPECT_EQ(ReadAt(file.path), LineOf(file.path)) << file.path;
      }
    }
    return;
  }
  Type("P");
  // The Yes answers the question about ending the name in white, which is why the expected line
  // closes with the escape and '7'. That question is also a message, so only the last text is
  // compared below.
  Save({box::kIdYes});
  EXPECT_EQ(Texts().back(), msg::kNameSaved);
  for (const File& file : c.files) {
    if (file.bytes != nullptr) continue;
    // The view makes this a comparison of characters and not of pointers. `written` must therefore
    // be spelled exactly like the path in `files`.
    const bool written = std::string_view(file.path) == c.written;
    // The braces around the escape and '7' make a string of these two characters; parentheses
    // would ask for as many sevens as the escape's character code. In TheShopBeforeGog the file in
    // Q3A gains the line set name "P", with the code inside the quotes, and the one in GOG keeps
    // its single line.
    EXPECT_EQ(
        ReadAt(file.path),
        LineOf(file.path) + (written ? "set name \"P" + std::string{c.escape, '7'} + "\"\r\n" : ""))
        << file.path;
  }
  const std::optional<InfoLines> info = ClickInfo();
  ASSERT_TRUE(info);
  // Asks whether both paths lead to the same file, not whether they are spelled alike: in
  // BelowTheShopsClient the registry says "steam" and the case "Steam".
  EXPECT_TRUE(std::filesystem::equivalent(info->file, PathOf(c.written))) << info->file;
}

// Some cases turn on what is not found. In TheUninstallEntryBeforeTheClient the entry's folder is
// empty, and the file below the client still does not count, because the entry settles where the
// shop's install is. The broken list opens two braces and closes one, so its library is ignored
// and only the client's own folder is named. In TheStoresFolder the file below Program Files (x86)
// must stay untouched. HomeBeforeTheInstalls expects '^' although no pack lies there.
INSTANTIATE_TEST_SUITE_P(
    Places, Installs,
    ::testing::Values(
        InstallCase{.name = "ShopsUninstallEntry",
                    .registry = {{Root::LocalMachine, kShopKey, "InstallLocation", "~/Q3A"}},
                    .files = {{"~/Q3A/baseq3/q3config.cfg"}},
                    .written = "~/Q3A/baseq3/q3config.cfg"},
        // The pack of the install, not of the start folder, tells the release.
        InstallCase{.name = "TheInstallsPackTellsTheCode",
                    .registry = {{Root::LocalMachine, kShopKey, "InstallLocation", "~/Q3A"}},
                    .files = {{"~/Q3A/baseq3/q3config.cfg"}, {"~/Q3A/baseq3/pak8.pk3", ""}},
                    .written = "~/Q3A/baseq3/q3config.cfg",
                    .escape = '^'},
        // The client writes its folder with '/' and in lower case.
        InstallCase{.name = "BelowTheShopsClient",
                    .registry = {{Root::CurrentUser, kClientKey, "SteamPath", "~/steam/"}},
                    .files = {{"~/Steam/" SHOP_GAME "/baseq3/q3config.cfg"}},
                    .written = "~/Steam/" SHOP_GAME "/baseq3/q3config.cfg"},
        InstallCase{.name = "TheUninstallEntryBeforeTheClient",
                    .registry = {{Root::LocalMachine, kShopKey, "InstallLocation", "~/Q3A"},
                                 {Root::CurrentUser, kClientKey, "SteamPath", "~/Steam"}},
                    .files = {{"~/Steam/" SHOP_GAME "/baseq3/q3config.cfg"}},
                    .lookedIn = {"~/Q3A"}},
        InstallCase{
            .name = "InAFurtherLibrary",
            .registry = {{Root::CurrentUser, kClientKey, "SteamPath", "~/Steam"}},
            .files = {{"~/Steam/steamapps/libraryfolders.vdf",
                       "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"~\\\\Steam\"\n\t}\n"
                       "\t\"1\"\n\t{\n\t\t\"path\"\t\t\"~\\\\Library\"\n\t}\n}\n"},
                      {"~/Library/" SHOP_GAME "/baseq3/q3config.cfg"}},
            .written = "~/Library/" SHOP_GAME "/baseq3/q3config.cfg"},
        InstallCase{.name = "InALibraryOfTheOlderList",
                    .registry = {{Root::CurrentUser, kClientKey, "SteamPath", "~/Steam"}},
                    .files = {{"~/Steam/steamapps/libraryfolders.vdf",
                               "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1\"\n"
                               "\t\"1\"\t\t\"~\\\\Library\"\n}\n"},
                              {"~/Library/" SHOP_GAME "/baseq3/q3config.cfg"}},
                    .written = "~/Library/" SHOP_GAME "/baseq3/q3config.cfg"},
        InstallCase{.name = "ABrokenListNamesNoLibrary",
                    .registry = {{Root::CurrentUser, kClientKey, "SteamPath", "~/Steam"}},
                    .files = {{"~/Steam/steamapps/libraryfolders.vdf",
                               "\"libraryfolders\" { \"1\" { \"path\" \"~\\\\Library\" }"},
                              {"~/Library/" SHOP_GAME "/baseq3/q3config.cfg"}},
                    .lookedIn = {"~/Steam/" SHOP_GAME}},
        InstallCase{.name = "GogsEntry",
                    .registry = {{Root::LocalMachine, kGogKey, "PATH", "~/GOG Games/Quake III"}},
                    .files = {{"~/GOG Games/Quake III/baseq3/q3config.cfg"}},
                    .written = "~/GOG Games/Quake III/baseq3/q3config.cfg"},
        InstallCase{
            .name = "TheStoresFolder",
            .registry = {},
            .files = {{"~/Program Files/ModifiableWindowsApps/Quake 3/EN/baseq3/q3config.cfg"},
                      {"~/Program Files (x86)/ModifiableWindowsApps/Quake 3/EN/baseq3/"
                       "q3config.cfg"}},
            .written = "~/Program Files/ModifiableWindowsApps/Quake 3/EN/baseq3/q3config.cfg"},
        // In order: the start folder, the home, the shop's, GOG's, the Store's.
        InstallCase{.name = "StartFolderBeforeTheInstalls",
                    .registry = {{Root::LocalMachine, kShopKey, "InstallLocation", "~/Q3A"}},
                    .files = {{"~/Q3A/baseq3/q3config.cfg"}, {"baseq3/q3config.cfg"}},
                    .written = "baseq3/q3config.cfg"},
        InstallCase{.name = "HomeBeforeTheInstalls",
                    .registry = {{Root::LocalMachine, kShopKey, "InstallLocation", "~/Q3A"}},
                    .files = {{"~/Q3A/baseq3/q3config.cfg"}, {"~/Quake3/baseq3/q3config.cfg"}},
                    .written = "~/Quake3/baseq3/q3config.cfg",
                    .escape = '^'},
        InstallCase{.name = "TheShopBeforeGog",
                    .registry = {{Root::LocalMachine, kShopKey, "InstallLocation", "~/Q3A"},
                                 {Root::LocalMachine, kGogKey, "PATH", "~/GOG"}},
                    .files = {{"~/GOG/baseq3/q3config.cfg"}, {"~/Q3A/baseq3/q3config.cfg"}},
                    .written = "~/Q3A/baseq3/q3config.cfg"},
        InstallCase{
            .name = "GogBeforeTheStore",
            .registry = {{Root::LocalMachine, kGogKey, "PATH", "~/GOG"}},
            .files = {{"~/Program Files/ModifiableWindowsApps/Quake 3/EN/baseq3/q3config.cfg"},
                      {"~/GOG/baseq3/q3config.cfg"}},
            .written = "~/GOG/baseq3/q3config.cfg"},
        // An install holding a mod's file only, as a CPMA player's does.
        InstallCase{.name = "AModsFileInAnInstall",
                    .registry = {{Root::LocalMachine, kGogKey, "PATH", "~/GOG"}},
                    .files = {{"~/GOG/cpma/q3config.cfg"}, {"~/GOG/cpma/z-cpma-pak.pk3", ""}},
                    .written = "~/GOG/cpma/q3config.cfg"}),
    CaseName());

}  // namespace

#endif
