// An autoexec.cfg that sets the name again at the game's start: the save still writes the
// name, leaves the autoexec as it is, and then says which file and line override it.
#include "config/lines/startup_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "os/calls.h"
#include "tests/unit/case_name.h"
#include "tests/unit/form_fixture.h"
#include "ui/wording.h"

namespace {

using namespace testing_support;
using namespace std::string_literals;

#if defined(_WIN32)
#define SEP "\\"
#else
#define SEP "/"
#endif

constexpr std::string_view kConfig = "seta r_mode \"4\"\r\n";
constexpr std::string_view kLine = "set name \"N7\"\r\n";
constexpr std::string_view kAutoexec = "baseq3/autoexec.cfg";

struct AutoexecCase {
  const char* name;
  std::string autoexec;
  std::optional<std::size_t> line;  // the line that is named; none: nothing is said
};

class Autoexec : public FormTest, public ::testing::WithParamInterface<AutoexecCase> {};

TEST_P(Autoexec, IsNamedAfterTheSaveAndLeftAsItIs) {
  WriteAt(kBaseq3, kConfig);
  WriteAt(kAutoexec, GetParam().autoexec);
  Start();
  window->nameField.SetText("N7");
  Save();
  std::vector<std::string> said = {std::string(msg::kNameSaved)};
  if (GetParam().line) {
    const std::string path = os::calls.fullPath("baseq3" SEP "autoexec.cfg");
    said.push_back(ui::StartupNameText({path, {"", *GetParam().line}}));
  }
  EXPECT_EQ(Texts(), said);
  EXPECT_EQ(ReadAt(kBaseq3), std::string(kConfig) + std::string(kLine));
  EXPECT_EQ(ReadAt(kAutoexec), GetParam().autoexec);
}

const std::string kFull(16383, ' ');  // as much as release 1.32 runs of an autoexec.cfg

INSTANTIATE_TEST_SUITE_P(
    Contents, Autoexec,
    ::testing::Values(
        AutoexecCase{"Seta", "bind w +forward\nseta name \"X\"\n", 2},
        AutoexecCase{"Set", "set name X", 1},
        AutoexecCase{"NameCommandInAChain", "exec my.cfg\r\nsay hi; NAME X; echo ok\r\n", 2},
        AutoexecCase{"LastOfTwo", "name A\rname B\r", 2},
        AutoexecCase{"None", "bind w +forward\nseta sensitivity 5\n", std::nullopt},
        AutoexecCase{"Empty", "", std::nullopt},
        AutoexecCase{"InABind", "bind n \"name Other\"\n", std::nullopt},
        AutoexecCase{"InAnAlias", "alias rename \"seta name Other\"\n", std::nullopt},
        AutoexecCase{"InAComment", "// seta name Other\n", std::nullopt},
        AutoexecCase{"AnotherVariable", "seta name_color 3\n", std::nullopt},
        AutoexecCase{"AfterANul", "seta a 1\n\0seta name Other\n"s, std::nullopt},
        AutoexecCase{"BeforeANulInAHugeFile", "seta name X\n\0"s + std::string(100000, 'x'), 1},
        // The game runs a file of up to 16,383 bytes here, and skips a larger one whole.
        AutoexecCase{"AsLargeAsTheGameRuns", kFull.substr(12) + "\nseta name X", 2},
        AutoexecCase{"LargerThanTheGameRuns", kFull.substr(11) + "\nseta name X", std::nullopt}),
    CaseName());

class AutoexecElsewhere : public FormTest {};

// Neither one that cannot be read nor one the game would not run stops the save.
TEST_F(AutoexecElsewhere, ThatCannotBeReadIsNone) {
  WriteAt(kBaseq3, kConfig);
  game.MakeDirectory(kAutoexec);
  Start();
  window->nameField.SetText("N7");
  Save();
  EXPECT_EQ(Texts(), std::vector<std::string>{std::string(msg::kNameSaved)});
  EXPECT_EQ(ReadAt(kBaseq3), std::string(kConfig) + std::string(kLine));
}

#if !defined(_WIN32)
TEST_F(AutoexecElsewhere, FifoIsNotWaitedFor) {
  WriteAt(kBaseq3, kConfig);
  WriteAt(kAutoexec, "seta name X\n");
  game.MakeUnreadable(kAutoexec);
  Start();
  window->nameField.SetText("N7");
  Save();
  EXPECT_EQ(Texts(), std::vector<std::string>{std::string(msg::kNameSaved)});
}
#endif

// Only the autoexec.cfg of the file's own game folder and place counts.
TEST_F(AutoexecElsewhere, OfAnotherGameFolderOrPlaceIsNotRun) {
  WriteAt(kDemoq3, kConfig);
  WriteAt(kAutoexec, "seta name X\n");
  WriteAt("~/.q3a/demoq3/autoexec.cfg", "seta name X\n");
  Start();
  window->nameField.SetText("N7");
  Save();
  EXPECT_EQ(Texts(), std::vector<std::string>{std::string(msg::kNameSaved)});
}

// A save into a mod's file too: the mod without an autoexec.cfg of its own runs baseq3's,
// which is named once; a mod's own is named after it.
TEST_F(AutoexecElsewhere, OfEachFileSavedIsNamedOnce) {
  WriteAt(kBaseq3, kConfig);
  WriteAt("cpma/q3config.cfg", kConfig);
  WriteAt("defrag/q3config.cfg", kConfig);
  WriteAt(kAutoexec, "seta name X\n");
  WriteAt("defrag/autoexec.cfg", "\nseta name Y\n");
  WriteAt("cpma/z-cpma-pak.pk3", "");  // a mod is a folder with packs
  WriteAt("defrag/zz-defrag.pk3", "");
  Start();
  window->nameField.SetText("N7");
  Save({box::kIdYes});
  const auto named = [](const char* path, std::size_t line) {
    return ui::StartupNameText({os::calls.fullPath(path), {"", line}});
  };
  EXPECT_EQ(Texts(), (std::vector<std::string>{ui::ModsQuestionText({"cpma", "defrag"}, "baseq3"),
                                               ui::SavedText({"baseq3", "cpma", "defrag"}),
                                               named("baseq3" SEP "autoexec.cfg", 1),
                                               named("defrag" SEP "autoexec.cfg", 2)}));
}

// A mod's file: the game runs the mod's autoexec.cfg where there is one, else baseq3's.
struct ModCase {
  const char* name;
  std::optional<std::string> mods;  // none: no file
  std::optional<std::string> base;
  std::optional<std::string> named;  // the file named
};

class ModsAutoexec : public ::testing::TestWithParam<ModCase> {};

TEST_P(ModsAutoexec, IsRunBeforeBaseq3s) {
  GameFolder game;
  if (GetParam().mods) game.Write("cpma/autoexec.cfg", *GetParam().mods);
  if (GetParam().base) game.Write("baseq3/autoexec.cfg", *GetParam().base);
  config::ConfigFile file;
  file.path = "cpma" SEP "q3config.cfg";
  const std::optional<config::StartupName> found = config::NameSetAtStart(file);
  ASSERT_EQ(found.has_value(), GetParam().named.has_value());
  if (found) {
    EXPECT_EQ(found->path, os::calls.fullPath(*GetParam().named));
    EXPECT_EQ(found->setting, (config::NameSetting{"X", 1}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ModsAutoexec,
    ::testing::Values(ModCase{"ModsOwn", "name X", "name Y", "cpma" SEP "autoexec.cfg"},
                      ModCase{"ModsOwnWithoutTheName", "bind x jump", "name X", std::nullopt},
                      ModCase{"Baseq3sWhereTheModHasNone", std::nullopt, "name X",
                              "baseq3" SEP "autoexec.cfg"},
                      ModCase{"None", std::nullopt, std::nullopt, std::nullopt}),
    CaseName());

TEST(AutoexecCandidates, AreTheGameFoldersOwnThenBaseq3sForAMod) {
  using Paths = std::vector<std::string>;
  EXPECT_EQ(config::AutoexecCandidates("baseq3" SEP "q3config.cfg"),
            Paths{"baseq3" SEP "autoexec.cfg"});
  EXPECT_EQ(config::AutoexecCandidates("demoq3" SEP "q3config.cfg"),
            Paths{"demoq3" SEP "autoexec.cfg"});
  EXPECT_EQ(config::AutoexecCandidates(SEP "home" SEP "p" SEP ".q3a" SEP "cpma" SEP "q3config.cfg"),
            (Paths{SEP "home" SEP "p" SEP ".q3a" SEP "cpma" SEP "autoexec.cfg",
                   SEP "home" SEP "p" SEP ".q3a" SEP "baseq3" SEP "autoexec.cfg"}));
}

}  // namespace
