// An autoexec.cfg that sets the name again at the game's start: the save asks before it
// writes, naming the file, the line and the name; Ja saves, Nein writes nothing, and the
// autoexec.cfg is left as it is either way.
#include "config/lines/startup_name.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "os/calls.h"
#include "os/paths.h"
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

// The question about the autoexec.cfg at `path` (relative to the start folder) that sets `name`
// in `line`.
std::string Question(const char* path, std::size_t line, const char* name) {
  return ui::NameSetAtStartQuestion({os::calls.fullPath(path), config::NameSetting{name, line}});
}

struct AutoexecCase {
  const char* name;
  std::string autoexec;
  std::optional<std::size_t> line;  // the line that is named; none: nothing is asked
  const char* value = "X";          // the name it sets
};

class Autoexec : public FormTest, public ::testing::WithParamInterface<AutoexecCase> {};

TEST_P(Autoexec, IsAskedAboutBeforeTheSaveAndLeftAsItIs) {
  const AutoexecCase& c = GetParam();
  WriteAt(kBaseq3, kConfig);
  WriteAt(kAutoexec, c.autoexec);
  Start();
  window->nameField.SetText("N7");
  Save(c.line ? std::vector<int>{box::kIdYes} : std::vector<int>{});
  std::vector<std::string> said;
  if (c.line) said.push_back(Question("baseq3" SEP "autoexec.cfg", *c.line, c.value));
  said.push_back(std::string(msg::kNameSaved));
  EXPECT_EQ(Texts(), said);
  EXPECT_EQ(ReadAt(kBaseq3), std::string(kConfig) + std::string(kLine));
  EXPECT_EQ(ReadAt(kAutoexec), c.autoexec);
}

const std::string kFull(16383, ' ');  // as much as release 1.32 runs of an autoexec.cfg

INSTANTIATE_TEST_SUITE_P(
    Contents, Autoexec,
    ::testing::Values(
        AutoexecCase{"Seta", "bind w +forward\nseta name \"^1X\"\n", 2, "^1X"},
        AutoexecCase{"Set", "set name X", 1},
        AutoexecCase{"NameCommandInAChain", "exec my.cfg\r\nsay hi; NAME X; echo ok\r\n", 2},
        AutoexecCase{"LastOfTwo", "name A\rname B\r", 2, "B"},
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

// Nein writes nothing, and keeps nothing for the next save: a Ja then writes that save's name
// alone.
TEST_F(AutoexecElsewhere, NeinWritesNothing) {
  WriteAt(kBaseq3, kConfig);
  WriteAt(kAutoexec, "seta name X\n");
  Start();
  window->nameField.SetText("N7");
  Save({box::kIdNo});
  EXPECT_EQ(Texts(), std::vector<std::string>{Question("baseq3" SEP "autoexec.cfg", 1, "X")});
  EXPECT_EQ(ReadAt(kBaseq3), kConfig);
  window->nameField.SetText("M7");
  Save({box::kIdYes});
  EXPECT_EQ(ReadAt(kBaseq3), std::string(kConfig) + "set name \"M7\"\r\n");
}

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

// A save into the mods' files too: baseq3's autoexec.cfg, which a mod without one of its own
// runs too, is asked about once, before the first file is written; a mod's own after the
// question of the mods, before its file is written. A Nein to a mod's own leaves that mod's
// file alone; one to the main file's ends the save.
struct ModsAnswers {
  const char* name;
  std::vector<int> answers;  // to baseq3's autoexec.cfg, the mods, defrag's autoexec.cfg
  std::vector<const char*> written;
};

class AutoexecOfMods : public FormTest, public ::testing::WithParamInterface<ModsAnswers> {};

TEST_P(AutoexecOfMods, EachIsAskedAboutOnceBeforeItsFiles) {
  const ModsAnswers& c = GetParam();
  const char* const files[] = {"baseq3/q3config.cfg", "cpma/q3config.cfg", "defrag/q3config.cfg"};
  for (const char* file : files) WriteAt(file, kConfig);
  WriteAt(kAutoexec, "seta name X\n");
  WriteAt("defrag/autoexec.cfg", "\nseta name Y\n");
  WriteAt("cpma/z-cpma-pak.pk3", "");  // a mod is a folder with packs
  WriteAt("defrag/zz-defrag.pk3", "");
  Start();
  window->nameField.SetText("N7");
  Save(c.answers);
  std::vector<std::string> texts = {Question("baseq3" SEP "autoexec.cfg", 1, "X")};
  if (c.answers.size() > 1) texts.push_back(ui::ModsQuestionText({"cpma", "defrag"}, "baseq3"));
  if (c.answers.size() > 2) texts.push_back(Question("defrag" SEP "autoexec.cfg", 2, "Y"));
  std::vector<std::string> folders;
  for (std::string_view file : c.written) folders.emplace_back(file.substr(0, file.find('/')));
  if (!folders.empty())
    texts.push_back(ui::SavedText(folders.size() > 1 ? folders : decltype(folders){}));
  EXPECT_EQ(Texts(), texts);
  for (std::string_view file : files) {
    const bool written = std::ranges::find(c.written, file) != c.written.end();
    EXPECT_EQ(ReadAt(file), std::string(kConfig) + (written ? std::string(kLine) : "")) << file;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, AutoexecOfMods,
    ::testing::Values(ModsAnswers{"JaToAll",
                                  {box::kIdYes, box::kIdYes, box::kIdYes},
                                  {"baseq3/q3config.cfg", "cpma/q3config.cfg",
                                   "defrag/q3config.cfg"}},
                      ModsAnswers{"NeinToAModsOwn",
                                  {box::kIdYes, box::kIdYes, box::kIdNo},
                                  {"baseq3/q3config.cfg", "cpma/q3config.cfg"}},
                      ModsAnswers{"NeinToTheMainFilesEndsTheSave", {box::kIdNo}, {}}),
    CaseName());

// Where every question comes: the white code, the running game, then, once the file is read,
// the autoexec.cfg before the questions about the file's content (the NUL, the size), and the
// mods after the main file. A Nein to the autoexec.cfg's asks nothing more and writes nothing.
class QuestionOrder : public FormTest, public ::testing::WithParamInterface<bool> {};

TEST_P(QuestionOrder, AutoexecComesBeforeTheFilesContent) {
  const bool saved = GetParam();
  std::string lines;
  while (lines.size() < 16400) lines += "seta cg_setting \"" + std::string(40, '1') + "\"\r\n";
  const std::string config = lines + "\0after"s;
  WriteAt(kBaseq3, config);
  WriteAt("cpma/q3config.cfg", kConfig);
  WriteAt("cpma/z-cpma-pak.pk3", "");
  WriteAt(kAutoexec, "seta name X\n");
  WriteAt("baseq3/ioq3.pid", std::to_string(LiveEngineId(game)));
  Start();
  window->nameField.SetText("N");
  const int atStart = saved ? box::kIdYes : box::kIdNo;
  Save(saved ? std::vector<int>{box::kIdNo, box::kIdYes, atStart, box::kIdYes, box::kIdYes,
                                box::kIdNo}
             : std::vector<int>{box::kIdNo, box::kIdYes, atStart});
  std::vector<std::string> texts = {std::string(msg::kAddWhiteQuestion),
                                    std::string(msg::kGameRunningQuestion),
                                    Question("baseq3" SEP "autoexec.cfg", 1, "X")};
  const std::string written = lines + "set name \"N\"\r\n";
  if (saved) {
    texts.push_back(ui::DropAfterNulText(os::NativePath("baseq3\\q3config.cfg")));
    texts.push_back(ui::CommandBufferQuestion(written.size(), 16365));
    texts.push_back(ui::ModsQuestionText({"cpma"}, "baseq3"));
    texts.push_back(std::string(msg::kNameSaved));
  }
  EXPECT_EQ(Texts(), texts);
  EXPECT_EQ(ReadAt(kBaseq3), saved ? written : config);
  EXPECT_EQ(ReadAt("cpma/q3config.cfg"), kConfig);
}

INSTANTIATE_TEST_SUITE_P(Answers, QuestionOrder, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& saved) {
                           return saved.param ? std::string("Ja") : std::string("Nein");
                         });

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

#if !defined(_WIN32)
// Players link one shared autoexec.cfg into several installs, and the game opens it through the
// link: so is it read here, by the file layer's rule for links. One of the player's own (or
// root's) is read; one that another user could have planted, in a folder that others may
// write, is not, and the question says so; a link in a circle leads to no file, for the game as
// here, and a mod's then runs baseq3's.
enum class LinkKind { Own, Planted, Loop };

struct LinkCase {
  const char* name;
  LinkKind kind;
};

class AutoexecLink : public FormTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(AutoexecLink, IsFollowedByTheRuleForLinks) {
  const LinkCase& c = GetParam();
  if (c.kind == LinkKind::Planted && ::geteuid() != 0) {
    GTEST_SKIP() << "only root can give the link another owner";
  }
  WriteAt("cpma/q3config.cfg", kConfig);
  WriteAt("cpma/z-cpma-pak.pk3", "");
  WriteAt(kAutoexec, "seta name Base\n");
  WriteAt("~/shared/autoexec.cfg", "seta name Shared\n");
  const std::filesystem::path link = PathOf("cpma/autoexec.cfg");
  std::filesystem::remove(link);
  if (c.kind == LinkKind::Loop) {
    std::filesystem::create_symlink("loop.cfg", link);
    std::filesystem::create_symlink("autoexec.cfg", link.parent_path() / "loop.cfg");
  } else {
    std::filesystem::create_symlink(PathOf("~/shared/autoexec.cfg"), link);
  }
  if (c.kind == LinkKind::Planted) {
    ASSERT_EQ(::lchown(link.c_str(), 65533, 65533), 0);  // neither the saver nor root
    ASSERT_EQ(::chmod(link.parent_path().c_str(), 0777), 0);
  }
  Start();
  window->nameField.SetText("N7");
  Save({box::kIdNo});
  const std::string path = os::calls.fullPath("cpma" SEP "autoexec.cfg");
  std::string asked;
  switch (c.kind) {
    case LinkKind::Own:
      asked = ui::NameSetAtStartQuestion({path, config::NameSetting{"Shared", 1}});
      break;
    case LinkKind::Planted:
      asked = ui::NameSetAtStartQuestion({path, std::nullopt});
      break;
    case LinkKind::Loop:
      asked = Question("baseq3" SEP "autoexec.cfg", 1, "Base");
      break;
  }
  EXPECT_EQ(Texts(), std::vector<std::string>{asked});
  EXPECT_EQ(ReadAt("cpma/q3config.cfg"), kConfig);
  EXPECT_EQ(ReadAt("~/shared/autoexec.cfg"), "seta name Shared\n");
}

INSTANTIATE_TEST_SUITE_P(Links, AutoexecLink,
                         ::testing::Values(LinkCase{"OwnIsRead", LinkKind::Own},
                                           LinkCase{"PlantedIsNotRead", LinkKind::Planted},
                                           LinkCase{"LoopLeadsToBaseq3s", LinkKind::Loop}),
                         CaseName());

// The strip's name follows the same read: a loop in baseq3's place is no file, and the file's
// name shows as the current one.
TEST_F(AutoexecElsewhere, ALoopIsNoFileForTheStripEither) {
  WriteAt(kBaseq3, "seta name \"Saved\"\r\n");
  std::filesystem::create_symlink("autoexec.cfg", PathOf(kAutoexec));
  Start();
  backend.MovePointer(MainWindow::kNameField);
  ASSERT_TRUE(backend.EndTimer());
  EXPECT_EQ(backend.preview.label, msg::kCurrentNameLabel);
  EXPECT_EQ(backend.preview.name, "Saved");
}
#endif

}  // namespace
