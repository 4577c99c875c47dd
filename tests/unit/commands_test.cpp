// The colour buttons, "Beenden", "Info", "Homepage" and "eMail".
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "name/colours.h"
#include "tests/unit/case_name.h"
#include "tests/unit/form_fixture.h"

namespace {

using namespace testing_support;

class Commands : public FormTest {
 protected:
  void SetUp() override {
    game.Write(kBaseq3, "seta a 1\n");
    Start();
  }
};

TEST_F(Commands, EachColourButtonAppendsItsCodeAtTheEnd) {
  const char* const buttons[] = {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4",
                                 "SpeedButton5", "SpeedButton6", "SpeedButton7", "SpeedButton8"};
  std::string expected;
  for (int i = 0; i < 8; ++i) {
    Click(buttons[i]);
    expected += std::string("\x1B") + static_cast<char>('0' + i);
    EXPECT_EQ(Form1->Edit1.Text(), expected) << buttons[i];
    EXPECT_EQ(Form1->Edit1.SelStart(), static_cast<int>(expected.size()));
  }
}

TEST_F(Commands, ColourCodeGoesToTheEndWhereverTheCaretIs) {
  Type("abc");
  Form1->Edit1.SetSelStart(1);
  Click("SpeedButton5");
  Click("SpeedButton5");  // the same code twice is appended twice
  EXPECT_EQ(Form1->Edit1.Text(),
            "abc\x1B"
            "4\x1B"
            "4");
  EXPECT_EQ(Form1->Edit1.SelStart(), 7);
}

TEST_F(Commands, WhiteLastMeansNoQuestion) {
  Type("Kelvo");
  Click("SpeedButton8");
  Save();
  EXPECT_EQ(Texts(), std::vector<std::string>{"Name gespeichert!"});
}

TEST_F(Commands, QuitTerminatesWithoutWriting) {
  Type("Unsaved");
  Click("SpeedButton10");
  EXPECT_TRUE(backend.terminated);
  EXPECT_TRUE(backend.dialogs.empty());
  EXPECT_EQ(game.Read(kBaseq3), "seta a 1\n");
}

TEST_F(Commands, InfoShowsItsBoxAndChangesNothing) {
  Type("x");
  const std::optional<InfoLines> info = ClickInfo();
  EXPECT_EQ(backend.dialogs[0].caption, "Allgemeine Informationen:");
  EXPECT_EQ(backend.dialogs[0].flags, 0x40u);
  EXPECT_TRUE(backend.dialogs[0].text.starts_with(
      "Tagsmith V1.1 \x96 \xA9 1999 Kelvo \x96 www.kelvo.example\n\nDatei: "));
  ASSERT_TRUE(info);
  // The full path, also of a file in the start folder, which the program names relative.
  EXPECT_TRUE(std::filesystem::path(info->file).is_absolute()) << info->file;
  EXPECT_TRUE(std::filesystem::equivalent(info->file, game.root() / kBaseq3)) << info->file;
  EXPECT_EQ(info->codes, "Farbcodes: ESC und eine Ziffer (Spielversionen vor 1.32)");
  EXPECT_EQ(Form1->Edit1.Text(), "x");
  EXPECT_EQ(game.Read(kBaseq3), "seta a 1\n");

  // Said afresh at each click: with the file gone, the Info box names none.
  game.Remove(kBaseq3);
  EXPECT_FALSE(ClickInfo());
  EXPECT_EQ(backend.dialogs[0].text, msg::kInfoText);
}

// The version, made from the build's one version number, names the program in the task bar.
TEST_F(Commands, ApplicationTitleNamesTheVersion) { EXPECT_EQ(backend.title, "Tagsmith V1.1"); }

struct ShortcutCase {
  const char* name;
  const char* button;
  const char* file;
  const char* missingMessage;
};

class Shortcut : public Commands, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(Shortcut, PresentFileIsHandedToTheShellSilently) {
  game.Write(GetParam().file, "[InternetShortcut]\r\nURL=https://example.org/\r\n");
  Click(GetParam().button);
  EXPECT_EQ(backend.opened, std::vector<std::string>{GetParam().file});
  EXPECT_TRUE(backend.dialogs.empty());
}

TEST_P(Shortcut, MissingFileShowsItsMessage) {
  Click(GetParam().button);
  EXPECT_TRUE(backend.opened.empty());
  EXPECT_EQ(Texts(), std::vector<std::string>{GetParam().missingMessage});
}

TEST_P(Shortcut, DirectoryOfThatNameCountsAsMissing) {
  game.MakeDirectory(GetParam().file);
  Click(GetParam().button);
  EXPECT_TRUE(backend.opened.empty());
  EXPECT_EQ(Texts(), std::vector<std::string>{GetParam().missingMessage});
}

INSTANTIATE_TEST_SUITE_P(
    Files, Shortcut,
    ::testing::Values(ShortcutCase{"Homepage", "SpeedButton12", "Kelvo-Homepage.url",
                                   "Fehler beim Ausf\xFChren von Kelvo-Homepage.url"},
                      ShortcutCase{"Mail", "SpeedButton13", "sendmail.url",
                                   "Fehler beim Ausf\xFChren von sendmail.url"}),
    CaseName());

// Only the shortcut that is missing complains.
TEST_F(Commands, MailPresentHomepageMissing) {
  game.Write("sendmail.url", "[InternetShortcut]\r\nURL=mailto:a@example.org\r\n");
  Click("SpeedButton13");
  Click("SpeedButton12");
  EXPECT_EQ(backend.opened, std::vector<std::string>{"sendmail.url"});
  EXPECT_EQ(Texts(), std::vector<std::string>{"Fehler beim Ausf\xFChren von Kelvo-Homepage.url"});
}

}  // namespace
