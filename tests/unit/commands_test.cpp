// The colour buttons, "Beenden", "Info", "Homepage" and "eMail".
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "name/colours.h"
#include "tests/unit/case_name.h"
#include "tests/unit/form_fixture.h"
#include "ui/wording.h"

namespace {

using namespace testing_support;

// Drives the window's buttons and checks what each click leaves behind: the text and caret of the
// name field, the dialogs shown, the files handed to the shell and the bytes of the configuration.
// The fixture writes a configuration with one unrelated line before it starts the window, so a
// test begins with a file present and can tell an unwanted write from those bytes. The shortcut
// tests build on the same fixture and create their files only after the window is open, so a
// shortcut has to be looked up at the click.
class Commands : public FormTest {
 protected:
  void SetUp() override {
    game.Write(kBaseq3, "seta a 1\n");
    Start();
  }
};

TEST_F(Commands, EachColourButtonAppendsItsCodeAtTheEnd) {
  std::string expected;
  for (const char digit : {'0', '1', '2', '3', '4', '5', '6', '7'}) {
    ClickColour(digit);
    // Each code is two bytes, the escape and the digit, so the caret expected at the end moves 2,
    // 4, 6 and so on up to 16.
    expected += std::string("\x1B") + digit;
    EXPECT_EQ(window->nameField.Text(), expected) << digit;
    EXPECT_EQ(window->nameField.SelStart(), static_cast<int>(expected.size()));
  }
}

TEST_F(Commands, ColourCodeGoesToTheEndWhereverTheCaretIs) {
  Type("abc");
  // Puts the caret after the "a", where an insert at the caret would split the name. Appending
  // instead gives 3 + 2 + 2 = 7 bytes, and the caret ends behind them.
  window->nameField.SetSelStart(1);
  ClickColour('4');
  ClickColour('4');  // the same code twice is appended twice
  EXPECT_EQ(window->nameField.Text(),
            "abc\x1B"
            "4\x1B"
            "4");
  EXPECT_EQ(window->nameField.SelStart(), 7);
}

TEST_F(Commands, WhiteLastMeansNoQuestion) {
  Type("Kelvo");
  ClickColour('7');
  // Save is given no answer here, and the whole list of texts is compared, so a question before
  // the saved message would fail the test.
  Save();
  EXPECT_EQ(Texts(), std::vector<std::string>{std::string(msg::kNameSaved)});
}

TEST_F(Commands, QuitTerminatesWithoutWriting) {
  Type("Unsaved");
  Click(MainWindow::kQuitButton);
  EXPECT_TRUE(backend.terminated);
  EXPECT_TRUE(backend.dialogs.empty());
  EXPECT_EQ(game.Read(kBaseq3), "seta a 1\n");
}

TEST_F(Commands, InfoShowsItsBoxAndChangesNothing) {
  Type("x");
  const std::optional<InfoLines> info = ClickInfo();
  EXPECT_EQ(backend.dialogs[0].caption, msg::kInfoCaption);
  EXPECT_EQ(backend.dialogs[0].flags, box::kIconInformation | box::kOk);
  EXPECT_TRUE(backend.dialogs[0].text.starts_with(std::string(msg::kInfoText) + "\n\n" +
                                                  std::string(msg::kInfoFile)));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->files.size(), 1u);
  // The full path, also of a file in the start folder, which the program names relative.
  EXPECT_TRUE(std::filesystem::path(info->file).is_absolute()) << info->file;
  EXPECT_TRUE(std::filesystem::equivalent(info->file, game.root() / kBaseq3)) << info->file;
  EXPECT_EQ(info->codes, msg::kInfoEscCodes);
  EXPECT_EQ(window->nameField.Text(), "x");
  EXPECT_EQ(game.Read(kBaseq3), "seta a 1\n");

  // Said afresh at each click: with the file gone, the Info box names none.
  game.Remove(kBaseq3);
  EXPECT_FALSE(ClickInfo());
  EXPECT_EQ(backend.dialogs[0].text, msg::kInfoText);
}

// The title, with the version, names the program in the task bar.
TEST_F(Commands, ProgramTitleNamesTheVersion) { EXPECT_EQ(backend.title, msg::kAppTitle); }

struct ShortcutCase {
  const char* name;
  std::size_t button;
  const char* file;
  std::string_view missingMessage;
};

class Shortcut : public Commands, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(Shortcut, PresentFileIsHandedToTheShellSilently) {
  game.Write(GetParam().file, "[InternetShortcut]\r\nURL=https://example.org/\r\n");
  Click(GetParam().button);
  // The shell gets the bare name from the table, which is relative to the start folder.
  EXPECT_EQ(backend.opened, std::vector<std::string>{GetParam().file});
  EXPECT_TRUE(backend.dialogs.empty());
}

// Where the system tells that no program opened it (the Linux backend, once the desktop's
// opener has failed), the error box says so, as the Windows shell's own box does.
TEST_P(Shortcut, WhatNoProgramOpenedIsSaidInTheErrorBox) {
  game.Write(GetParam().file, "[InternetShortcut]\r\nURL=https://example.org/\r\n");
  backend.nothingOpens = true;
  Click(GetParam().button);
  ASSERT_EQ(backend.dialogs.size(), 1u);
  EXPECT_EQ(backend.dialogs[0].text, ui::AddressNotOpenedText(GetParam().file));
  EXPECT_EQ(backend.dialogs[0].caption, msg::kAppTitle);
  EXPECT_EQ(backend.dialogs[0].flags, box::kIconError);
}

TEST_P(Shortcut, MissingFileShowsItsMessage) {
  Click(GetParam().button);
  EXPECT_TRUE(backend.opened.empty());
  EXPECT_EQ(Texts(), std::vector<std::string>{std::string(GetParam().missingMessage)});
}

TEST_P(Shortcut, DirectoryOfThatNameCountsAsMissing) {
  // The name exists but is a directory, so a check for mere existence would hand it to the shell.
  game.MakeDirectory(GetParam().file);
  Click(GetParam().button);
  EXPECT_TRUE(backend.opened.empty());
  EXPECT_EQ(Texts(), std::vector<std::string>{std::string(GetParam().missingMessage)});
}

INSTANTIATE_TEST_SUITE_P(Files, Shortcut,
                         ::testing::Values(ShortcutCase{"Homepage", MainWindow::kHomepageButton,
                                                        "Kelvo-Homepage.url",
                                                        msg::kHomepageMissing},
                                           ShortcutCase{"Mail", MainWindow::kMailButton,
                                                        "sendmail.url", msg::kMailMissing}),
                         CaseName());

// Only the shortcut that is missing complains.
TEST_F(Commands, MailPresentHomepageMissing) {
  game.Write("sendmail.url", "[InternetShortcut]\r\nURL=mailto:a@example.org\r\n");
  Click(MainWindow::kMailButton);
  Click(MainWindow::kHomepageButton);
  EXPECT_EQ(backend.opened, std::vector<std::string>{"sendmail.url"});
  EXPECT_EQ(Texts(), std::vector<std::string>{std::string(msg::kHomepageMissing)});
}

}  // namespace
