// The mods beside the file found: a folder that holds a pack and a file of its own gets the name
// too when the player says Ja, and only then; a folder without a pack is never written. Where a
// place holds mods' files only, they are the files. "~/" is the fake home (form_fixture.h).
#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/files.h"
#include "os/calls.h"
#include "os/paths.h"
#include "tests/unit/case_name.h"
#include "tests/unit/form_fixture.h"
#include "ui/wording.h"

namespace {

using namespace testing_support;

const std::string kLine = "set name \"Player\"\r\n";

std::string LineOf(const char* file) { return std::string("// ") + file + "\r\n"; }

struct ModCase {
  const char* name;
  std::vector<const char*> files;  // configuration files, each holding a line naming itself
  // Files or (ending in '/') folders, made empty; ending in '|', a FIFO.
  std::vector<const char*> packs;
  // The question's mods and main folder; none: it must not come.
  std::optional<std::pair<std::vector<std::string>, std::string>> question = std::nullopt;
  int answer = box::kIdYes;
  std::vector<const char*> written = {};  // the files that get the name line, in order
};

class Mods : public FormTest, public ::testing::WithParamInterface<ModCase> {};

void MakeFifo(const std::filesystem::path& path) {
#if defined(_WIN32)
  (void)path;
  FAIL() << "Windows has no FIFOs in its folders";
#else
  std::filesystem::create_directories(path.parent_path());
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
#endif
}

TEST_P(Mods, TheNameGoesWhereThePlayerSaysAndNowhereElse) {
  const ModCase& c = GetParam();
  for (const char* file : c.files) WriteAt(file, LineOf(file));
  for (std::string_view pack : c.packs) {
    if (pack.ends_with('/')) {
      FolderOf(pack).MakeDirectory(pack);
    } else if (pack.ends_with('|')) {
      pack.remove_suffix(1);
      MakeFifo(PathOf(pack));
    } else {
      WriteAt(pack, "");
    }
  }
  Start();
  Type("Player");
  std::vector<int> answers = {box::kIdNo};  // no white code: the line is the typed name
  if (c.question) answers.push_back(c.answer);
  Save(answers);

  std::vector<std::string> texts = {std::string(msg::kAddWhiteQuestion)};
  if (c.question) texts.push_back(ui::ModsQuestionText(c.question->first, c.question->second));
  std::vector<std::string> folders;
  for (std::string_view file : c.written) {
    file.remove_suffix(std::string_view("/q3config.cfg").size());
    folders.emplace_back(file.substr(file.rfind('/') + 1));
  }
  texts.push_back(ui::SavedText(folders.size() > 1 ? folders : std::vector<std::string>{}));
  EXPECT_EQ(Texts(), texts);
  for (const char* file : c.files) {
    bool written = false;
    for (const char* w : c.written) written = written || std::string_view(w) == file;
    EXPECT_EQ(ReadAt(file), LineOf(file) + (written ? kLine : "")) << file;
  }
}

// The maintained engine keeps a mod's file in its home and the mod's packs apart, where it
// fetches them (the XDG data home on Linux) or where the game is installed (below Windows' start
// folder or an install it knows of; Debian's packaged game data): the mod is offered, and Ja
// writes its file, Nein not. A folder of the home with a file whose packs no base holds is a
// backup, and never written.
#define STORE "~/Program Files/ModifiableWindowsApps/Quake 3/EN"
#define XDG_DATA "~/.local/share/Quake3"
#define DEBIAN "~/packaged/quake3"
#define SPLIT_FILES(HOME) \
  { HOME "/baseq3/q3config.cfg", HOME "/cpma/q3config.cfg", HOME "/backup/q3config.cfg" }

// Of the home's files: baseq3's, cpma's and the backup's.
ModCase Split(const char* name, int answer, std::array<const char*, 3> files, const char* pack) {
  return {
      .name = name,
      .files = {files.begin(), files.end()},
      .packs = {pack},
      .question = {{{"cpma"}, "baseq3"}},
      .answer = answer,
      .written = answer == box::kIdYes ? std::vector{files[0], files[1]} : std::vector{files[0]}};
}

const std::vector<ModCase> kModCases = {
    // A backup folder holds a file but no pack, a mod of maps a pack but no file: neither is
    // written.
    {.name = "ModsWithTheirOwnFilesOnYes",
     .files = {"baseq3/q3config.cfg", "cpma/q3config.cfg", "defrag/q3config.cfg",
               "backup/q3config.cfg"},
     .packs = {"baseq3/pak0.pk3", "cpma/z-cpma-pak.pk3", "defrag/zz-defrag.pk3", "maps/x.pk3"},
     .question = {{{"cpma", "defrag"}, "baseq3"}},
     .written = {"baseq3/q3config.cfg", "cpma/q3config.cfg", "defrag/q3config.cfg"}},
    {.name = "OnlyTheMainFileOnNo",
     .files = {"baseq3/q3config.cfg", "cpma/q3config.cfg", "defrag/q3config.cfg",
               "backup/q3config.cfg"},
     .packs = {"cpma/z-cpma-pak.pk3", "defrag/zz-defrag.pk3"},
     .question = {{{"cpma", "defrag"}, "baseq3"}},
     .answer = box::kIdNo,
     .written = {"baseq3/q3config.cfg"}},
    {.name = "NoModWithAFileAsksNothing",
     .files = {"baseq3/q3config.cfg", "backup/q3config.cfg"},
     .packs = {"maps/x.pk3", "backup/readme.txt"},
     .written = {"baseq3/q3config.cfg"}},
    // CPMA's own client reads the mod's file only, and there is no other.
    {.name = "OneModAloneIsTheFile",
     .files = {"cpma/q3config.cfg", "backup/q3config.cfg"},
     .packs = {"baseq3/pak0.pk3", "cpma/z-cpma-pak.pk3"},
     .written = {"cpma/q3config.cfg"}},
    {.name = "ModsAloneTheFirstByNameIsTheMainOne",
     .files = {"osp/q3config.cfg", "cpma/q3config.cfg"},
     .packs = {"osp/osp.pk3", "cpma/z-cpma-pak.pk3"},
     .question = {{{"osp"}, "cpma"}},
     .written = {"cpma/q3config.cfg", "osp/q3config.cfg"}},
    // The demo's file is the main one; the full game's is no mod.
    {.name = "Demoq3IsTheMainFileAndBaseq3NoMod",
     .files = {"demoq3/q3config.cfg", "baseq3/q3config.cfg", "missionpack/q3config.cfg"},
     .packs = {"baseq3/pak0.pk3", "missionpack/pak0.pk3"},
     .question = {{{"missionpack"}, "demoq3"}},
     .written = {"demoq3/q3config.cfg", "missionpack/q3config.cfg"}},
    // As the game takes them: a pack's ending in any case, a pack folder; by name in any case.
    {.name = "PacksAsTheGameTakesThem",
     .files = {"baseq3/q3config.cfg", "Zeta/q3config.cfg", "alpha/q3config.cfg",
               "beta/q3config.cfg", "gamma/q3config.cfg", ".hidden/q3config.cfg"},
     .packs = {"Zeta/MAPS.PK3", "alpha/maps.pk3dir/", "beta/maps.pk3.txt", "gamma/pk3",
               ".hidden/maps.pk3"},
     .question = {{{"alpha", "Zeta"}, "baseq3"}},
     .written = {"baseq3/q3config.cfg", "alpha/q3config.cfg", "Zeta/q3config.cfg"}},
    // A mod beside the file in the home, where the start folder holds none.
    {.name = "ModsInTheHome",
     .files = {HOME_GAME "/baseq3/q3config.cfg", HOME_GAME "/cpma/q3config.cfg",
               "backup/q3config.cfg"},
     .packs = {HOME_GAME "/cpma/z-cpma-pak.pk3"},
     .question = {{{"cpma"}, "baseq3"}},
     .written = {HOME_GAME "/baseq3/q3config.cfg", HOME_GAME "/cpma/q3config.cfg"}},
    // Where the game itself lies, its engine runs from there: a mod there takes its packs
    // from there alone, not from a home.
    {.name = "StartFoldersModWithPacksElsewhereOnly",
     .files = {"baseq3/q3config.cfg", "cpma/q3config.cfg"},
     .packs = {HOME_GAME "/cpma/z-cpma-pak.pk3"},
     .written = {"baseq3/q3config.cfg"}},
#if defined(_WIN32)
    Split("InstallFolderOnJa", box::kIdYes, SPLIT_FILES("~/Quake3"), "cpma/z-cpma-pak.pk3"),
    Split("InstallFolderOnNein", box::kIdNo, SPLIT_FILES("~/Quake3"), "cpma/z-cpma-pak.pk3"),
    Split("StoresInstallOnJa", box::kIdYes, SPLIT_FILES("~/Quake3"), STORE "/cpma/z-cpma-pak.pk3"),
    Split("StoresInstallOnNein", box::kIdNo, SPLIT_FILES("~/Quake3"), STORE "/cpma/z-cpma-pak.pk3"),
#else
    Split("XdgDataHomeOnJa", box::kIdYes, SPLIT_FILES("~/.config/Quake3"), XDG_DATA "/cpma/z.pk3"),
    Split("XdgDataHomeOnNein", box::kIdNo, SPLIT_FILES("~/.config/Quake3"), XDG_DATA "/cpma/z.pk3"),
    Split("DebiansGameDataOnJa", box::kIdYes, SPLIT_FILES("~/.q3a"), DEBIAN "/cpma/z.pk3"),
    Split("DebiansGameDataOnNein", box::kIdNo, SPLIT_FILES("~/.q3a"), DEBIAN "/cpma/z.pk3"),
    // A FIFO is no pack, in the mod's folder as in another base, and is never opened.
    {.name = "FifoIsNoPack",
     .files = {"~/.config/Quake3/baseq3/q3config.cfg", "~/.config/Quake3/cpma/q3config.cfg"},
     .packs = {"~/.config/Quake3/cpma/a.pk3|", "~/.local/share/Quake3/cpma/b.pk3|"},
     .written = {"~/.config/Quake3/baseq3/q3config.cfg"}},
#endif
};

INSTANTIATE_TEST_SUITE_P(Folders, Mods, ::testing::ValuesIn(kModCases), CaseName());

// The start folder of a CPMA and a Defrag player, with a backup of the file beside them.
class ThreeFiles : public FormTest {
 protected:
  void SetUp() override {
    for (const char* file : kFiles) WriteAt(file, LineOf(file));
    WriteAt("backup/q3config.cfg", LineOf("backup"));
    WriteAt("cpma/z-cpma-pak.pk3", "");
    WriteAt("defrag/zz-defrag.pk3", "");
  }
  static constexpr const char* kFiles[] = {"baseq3/q3config.cfg", "cpma/q3config.cfg",
                                           "defrag/q3config.cfg"};
  const std::string question = ui::ModsQuestionText({"cpma", "defrag"}, "baseq3");
};

#if defined(_WIN32)
// A read-only file is refused as the save begins to write.
void Refuse(const GameFolder& game, const char* file) {
  ASSERT_TRUE(::SetFileAttributesA((game.root() / file).string().c_str(), FILE_ATTRIBUTE_READONLY));
}
void Restore(const GameFolder& game, const char* file) {
  ASSERT_TRUE(::SetFileAttributesA((game.root() / file).string().c_str(), FILE_ATTRIBUTE_NORMAL));
}
constexpr files::FileError::Kind kRefusedAt = files::FileError::Kind::Create;
constexpr bool kRefusedAsWriteProtected = true;
#else
void Refuse(const GameFolder& game, const char* file) { game.MakeUnreadable(file); }
void Restore(const GameFolder& game, const char* file) {
  game.Remove(file);
  game.Write(file, LineOf(file));
}
constexpr files::FileError::Kind kRefusedAt = files::FileError::Kind::Open;
constexpr bool kRefusedAsWriteProtected = false;
#endif

// The player is told which file failed and the others are saved; the failed file's line goes
// into it with the next save, before that save's own.
TEST_F(ThreeFiles, OneFailingLeavesTheOthersSavedAndKeepsItsLine) {
  Start();
  Refuse(game, "cpma/q3config.cfg");
  Type("Player");
  Save({box::kIdNo, box::kIdYes});
  const std::string failed = os::NativePath("cpma\\q3config.cfg");
  EXPECT_EQ(Texts(),
            (std::vector<std::string>{
                std::string(msg::kAddWhiteQuestion), question,
                ui::FileErrorText({kRefusedAt, failed, 0, {}, kRefusedAsWriteProtected}) + ".",
                ui::SavedText({"baseq3", "defrag"})}));
  EXPECT_EQ(ReadAt("baseq3/q3config.cfg"), LineOf("baseq3/q3config.cfg") + kLine);
  EXPECT_EQ(ReadAt("defrag/q3config.cfg"), LineOf("defrag/q3config.cfg") + kLine);

  Restore(game, "cpma/q3config.cfg");
  Type("2");
  Save({box::kIdNo, box::kIdYes});
  EXPECT_EQ(Texts().back(), ui::SavedText({"baseq3", "cpma", "defrag"}));
  const std::string second = "set name \"Player2\"\r\n";
  EXPECT_EQ(ReadAt("baseq3/q3config.cfg"), LineOf("baseq3/q3config.cfg") + kLine + second);
  EXPECT_EQ(ReadAt("cpma/q3config.cfg"), LineOf("cpma/q3config.cfg") + kLine + second);
  EXPECT_EQ(ReadAt("defrag/q3config.cfg"), LineOf("defrag/q3config.cfg") + kLine + second);
  EXPECT_EQ(ReadAt("backup/q3config.cfg"), LineOf("backup"));
}

// A No to the mods keeps nothing for them: a later Ja writes the later name only.
TEST_F(ThreeFiles, NoKeepsNothingForTheMods) {
  Start();
  Type("Player");
  Save({box::kIdNo, box::kIdNo});
  Type("2");
  Save({box::kIdNo, box::kIdYes});
  const std::string second = "set name \"Player2\"\r\n";
  EXPECT_EQ(ReadAt("baseq3/q3config.cfg"), LineOf("baseq3/q3config.cfg") + kLine + second);
  EXPECT_EQ(ReadAt("cpma/q3config.cfg"), LineOf("cpma/q3config.cfg") + second);
}

// The game runs (the pid files of two of the folders name a live process): asked once, and
// a No ends the save before the mods are asked about.
TEST_F(ThreeFiles, ARunningGameIsAskedAboutOnce) {
  const std::string engine = std::to_string(LiveEngineId(game));
  WriteAt("baseq3/ioq3.pid", engine);
  WriteAt("cpma/ioq3.pid", engine);
  Start();
  Type("Player");
  Save({box::kIdNo, box::kIdNo});
  EXPECT_EQ(Texts(), (std::vector<std::string>{std::string(msg::kAddWhiteQuestion),
                                               std::string(msg::kGameRunningQuestion)}));
  for (const char* file : kFiles) EXPECT_EQ(ReadAt(file), LineOf(file)) << file;

  Save({box::kIdNo, box::kIdYes, box::kIdYes});
  EXPECT_EQ(Texts(), (std::vector<std::string>{std::string(msg::kAddWhiteQuestion),
                                               std::string(msg::kGameRunningQuestion), question,
                                               ui::SavedText({"baseq3", "cpma", "defrag"})}));
  for (const char* file : kFiles) EXPECT_EQ(ReadAt(file), LineOf(file) + kLine) << file;
}

// Among several files the question about a NUL names the file it is about; a No to it keeps
// that file as it is and the others are saved.
TEST_F(ThreeFiles, TheNulQuestionNamesItsFile) {
  using namespace std::string_literals;
  WriteAt("baseq3/q3config.cfg", "a\r\n\0after"s);
  WriteAt("cpma/q3config.cfg", "b\r\n\0after"s);
  Start();
  Type("Player");
  Save({box::kIdNo, box::kIdYes, box::kIdYes, box::kIdNo});
  const std::string base = os::NativePath("baseq3\\q3config.cfg");
  const std::string cpma = os::NativePath("cpma\\q3config.cfg");
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         std::string(msg::kAddWhiteQuestion), ui::DropAfterNulText(base), question,
                         ui::DropAfterNulText(cpma), ui::SavedText({"baseq3", "defrag"})}));
  EXPECT_EQ(ReadAt("baseq3/q3config.cfg"), "a\r\n" + kLine);
  EXPECT_EQ(ReadAt("cpma/q3config.cfg"), "b\r\n\0after"s);
  EXPECT_EQ(ReadAt("defrag/q3config.cfg"), LineOf("defrag/q3config.cfg") + kLine);
}

// Ten thousand mods: the question names ten and says how many more, and Nein writes none of
// their files; the Info box lists ten files and how many more. Under Wine each file the test
// makes takes milliseconds: there fifty, which are cut the same (the end-to-end scenario has
// ten thousand on both builds).
#if defined(_WIN32)
constexpr int kMods = 50;
#define MORE_MODS "40"
#define MORE_FILES "41"
#else
constexpr int kMods = 10000;
#define MORE_MODS "9.990"
#define MORE_FILES "9.991"
#endif

class ManyMods : public FormTest {};

TEST_F(ManyMods, AreOfferedInABoxThatFitsOnTheScreen) {
  WriteAt("baseq3/q3config.cfg", LineOf("baseq3"));
  std::vector<std::string> mods;
  for (int i = 0; i < kMods; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "m%05d", i);
    mods.emplace_back(name);
    WriteAt(mods.back() + "/q3config.cfg", "");
    WriteAt(mods.back() + "/p.pk3", "");
  }
  Start();
  const std::optional<InfoLines> info = ClickInfo();
  ASSERT_TRUE(info);
  ASSERT_EQ(info->files.size(), 11u);
  EXPECT_TRUE(info->files[9].ends_with("m00008" + os::NativePath("\\q3config.cfg")));
  EXPECT_EQ(info->files[10], MORE_FILES " weitere");
  Type("Player");
  Save({box::kIdNo, box::kIdNo});
  const std::vector<std::string> texts = Texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1], ui::ModsQuestionText(mods, "baseq3"));
  EXPECT_NE(texts[1].find("m00009 und " MORE_MODS " weitere haben"), std::string::npos) << texts[1];
  EXPECT_EQ(texts[2], msg::kNameSaved);
  for (const std::string& mod : mods) ASSERT_EQ(ReadAt(mod + "/q3config.cfg"), "") << mod;
  EXPECT_EQ(ReadAt("baseq3/q3config.cfg"), LineOf("baseq3") + kLine);
}

// The Info box names every file a save with Ja writes, the main one first.
TEST_F(ThreeFiles, InfoNamesEveryFile) {
  Start();
  const std::optional<InfoLines> info = ClickInfo();
  ASSERT_TRUE(info);
  std::vector<std::string> expected;
  for (const char* file : kFiles) {
    expected.push_back(os::calls.fullPath(
        os::NativePath(std::string(file).replace(std::string(file).find('/'), 1, "\\"))));
  }
  EXPECT_EQ(info->files, expected);
}

}  // namespace

#if !defined(_WIN32)
// A mod's folder reached through a link follows the main file's rule for links: one of the
// user's own (or root's) is followed; one that another user could have planted, in a folder
// that others may write, is not written through, and the message names the mod's file.
class ModLink : public FormTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ModLink, IsWrittenThroughOnlyWhereNoOneElseCouldHavePlantedIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the link another owner";
  const bool planted = GetParam();
  WriteAt("baseq3/q3config.cfg", LineOf("baseq3"));
  WriteAt("~/elsewhere/cpma/q3config.cfg", LineOf("cpma"));
  WriteAt("~/elsewhere/cpma/z-cpma-pak.pk3", "");
  const std::string link = (game.root() / "cpma").string();
  ASSERT_EQ(::symlink((game.home().root() / "elsewhere/cpma").c_str(), link.c_str()), 0);
  const uid_t owner = planted ? 65533 : 0;  // 65533: neither the saver nor root
  ASSERT_EQ(::lchown(link.c_str(), owner, owner), 0);
  ASSERT_EQ(::chmod(game.root().c_str(), 0777), 0);
  Start();
  Type("Player");
  Save({box::kIdNo, box::kIdYes});
  std::vector<std::string> texts = {std::string(msg::kAddWhiteQuestion),
                                    ui::ModsQuestionText({"cpma"}, "baseq3")};
  if (planted) {
    texts.push_back(ui::FileErrorText({files::FileError::Kind::Open, "cpma/q3config.cfg"}) + ".");
    texts.push_back(ui::SavedText({"baseq3"}));
  } else {
    texts.push_back(ui::SavedText({"baseq3", "cpma"}));
  }
  EXPECT_EQ(Texts(), texts);
  EXPECT_EQ(ReadAt("~/elsewhere/cpma/q3config.cfg"), LineOf("cpma") + (planted ? "" : kLine));
  EXPECT_EQ(ReadAt("baseq3/q3config.cfg"), LineOf("baseq3") + kLine);
}

INSTANTIATE_TEST_SUITE_P(Owners, ModLink, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& owner) {
                           return owner.param ? std::string("PlantedByAnotherUser")
                                              : std::string("OwnedByRoot");
                         });
#endif
