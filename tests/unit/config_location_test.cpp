// Which file is read when the window shows, and which one a save writes.
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <unistd.h>
#endif

#include "tests/unit/form_fixture.h"

namespace {

using namespace testing_support;

// Sets up the game folder differently in each test, then drives the form. The files must be in
// place before Start(), which picks one and loads its lines. Where a test then calls Save(), the
// bytes on disk show which file was picked: demoq3 first, baseq3 as the fallback.
class ConfigLocation : public FormTest {};

TEST_F(ConfigLocation, BothPresentDemoq3IsReadAndWrittenBaseq3NeverTouched) {
  game.Write(kDemoq3, "demo\n");
  game.Write(kBaseq3, "base\n");
  Start();
  EXPECT_EQ(LinesText(), "demo\r\n");
  window->nameField.SetText("N7");
  Save();
  EXPECT_EQ(game.Read(kDemoq3), "demo\r\nset name \"N7\"\r\n");
  EXPECT_EQ(game.Read(kBaseq3), "base\n");
}

TEST_F(ConfigLocation, OnlyBaseq3IsReadAndWritten) {
  game.Write(kBaseq3, "base");
  Start();
  window->nameField.SetText("N7");
  Save();
  // The old last line has no line end, so the save adds one; otherwise the command would run on as
  // "baseset name".
  EXPECT_EQ(game.Read(kBaseq3), "base\r\nset name \"N7\"\r\n");
  EXPECT_FALSE(game.Exists("demoq3"));
}

TEST_F(ConfigLocation, NeitherPresentShowsTheMessageAndCloses) {
  Start();
  // Asserted, not expected: the lines below index dialogs[0], which an empty list does not have.
  ASSERT_EQ(backend.dialogs.size(), 1u);
  EXPECT_EQ(backend.dialogs[0].kind, Dialog::Kind::Message);
  EXPECT_EQ(backend.dialogs[0].caption, msg::kAppTitle);
  // The paths as the system writes them; the line under it names the homes (GameHome).
  const std::string& text = backend.dialogs[0].text;
  const std::string firstLine = text.substr(0, text.find('\n'));
#if defined(_WIN32)
  EXPECT_EQ(firstLine, "Fehler beim laden von demoq3\\q3config.cfg bzw. baseq3\\q3config.cfg!");
#else
  EXPECT_EQ(firstLine, "Fehler beim laden von demoq3/q3config.cfg bzw. baseq3/q3config.cfg!");
#endif
  EXPECT_TRUE(backend.closed);
  EXPECT_FALSE(game.Exists("baseq3"));
}

TEST_F(ConfigLocation, DirectoryNamedLikeTheFileCountsAsAbsent) {
  game.MakeDirectory(kDemoq3);
  game.Write(kBaseq3, "base\n");
  Start();
  EXPECT_EQ(LinesText(), "base\r\n");
  window->nameField.SetText("N7");
  Save();
  EXPECT_EQ(game.Read(kBaseq3), "base\r\nset name \"N7\"\r\n");
}

#if !defined(_WIN32)  // making a symbolic link needs a privilege on Windows
TEST_F(ConfigLocation, DanglingLinkCountsAsAbsent) {
  game.MakeDirectory("demoq3");
  // The relative target resolves inside demoq3, where nothing has that name, so the link exists
  // but opens no file.
  ASSERT_EQ(::symlink("nowhere.cfg", (game.root() / kDemoq3).c_str()), 0);
  game.Write(kBaseq3, "base\n");
  Start();
  EXPECT_EQ(LinesText(), "base\r\n");
}
#endif

TEST_F(ConfigLocation, EmptyFileGetsJustTheNewLine) {
  game.Write(kBaseq3, "");
  Start();
  // No lines, yet the file counts as present, so the save has somewhere to write.
  EXPECT_TRUE(LinesText().empty());
  window->nameField.SetText("N7");
  Save();
  EXPECT_EQ(game.Read(kBaseq3), "set name \"N7\"\r\n");
}

}  // namespace
