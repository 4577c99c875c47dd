// The keys of the name field that are the window's: Return saves as "Speichern" does, and F2
// takes the name the game gives the player now into the field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/form_fixture.h"

namespace {

using namespace testing_support;
using Key = backends::HeadlessBackend::Key;

// What a save shows and writes, by the button or by Return in the field.
struct Outcome {
  std::vector<std::string> dialogs;
  std::string file;
};

class ReturnKey : public FormTest {
 protected:
  // Each in a window of its own, on the file as it was.
  Outcome SaveBy(bool returnKey, const std::string& name, const std::vector<int>& answers) {
    game.Write(std::string(kBaseq3), "seta a 1\r\n");
    backends::HeadlessBackend headless;
    app::Program running(headless);
    MainWindow shown(running);
    headless.Show();
    shown.nameField.SetText(name);
    headless.answers.assign(answers.begin(), answers.end());
    if (returnKey) {
      headless.PressKey(MainWindow::kNameField, Key::Return);
    } else {
      headless.Click(MainWindow::kSaveButton);
    }
    EXPECT_TRUE(headless.answers.empty()) << "a scripted answer was not asked for";
    Outcome outcome{{}, game.Read(std::string(kBaseq3))};
    for (const Dialog& dialog : headless.dialogs) outcome.dialogs.push_back(dialog.text);
    return outcome;
  }
};

// The same handler, with the same questions in the same order, for every kind of name.
TEST_F(ReturnKey, SavesAsTheButtonDoes) {
  struct Case {
    std::string name;
    std::vector<int> answers;
  };
  for (const Case& c : std::vector<Case>{
           {"", {}}, {"Player", {box::kIdYes}}, {"Player", {box::kIdNo}}, {"a;quit", {}}}) {
    SCOPED_TRACE(c.name);
    const Outcome clicked = SaveBy(false, c.name, c.answers);
    const Outcome returned = SaveBy(true, c.name, c.answers);
    ASSERT_FALSE(clicked.dialogs.empty());
    EXPECT_EQ(returned.dialogs, clicked.dialogs);
    EXPECT_EQ(returned.file, clicked.file);
  }
}

class TakeCurrentName : public FormTest {};

// The name is the strip's, the caret at its end: it is changed as a typed name is.
TEST_F(TakeCurrentName, PutsTheStripsNameIntoTheField) {
  game.Write(std::string(kBaseq3), "seta name \"^1Red\"\r\n");
  game.Write("baseq3/pak8.pk3", "");
  Start();
  EXPECT_EQ(window->nameField.Text(), "") << "the field starts empty";
  backend.PressKey(MainWindow::kNameField, Key::F2);
  EXPECT_EQ(window->nameField.Text(), "^1Red");
  EXPECT_EQ(backend.EditSelection(MainWindow::kNameField), (name::FieldSelection{5, 5}));
  backend.PressKey(MainWindow::kNameField, Key::Backspace);
  backend.Type(MainWindow::kNameField, "x");
  Save({box::kIdYes});
  EXPECT_EQ(game.Read(std::string(kBaseq3)), "seta name \"^1Red\"\r\nset name \"^1Rex^7\"\r\n");
  // Again, over what the field holds.
  backend.PressKey(MainWindow::kNameField, Key::F2);
  EXPECT_EQ(window->nameField.Text(), "^1Red");
}

TEST_F(TakeCurrentName, DoesNothingWhereTheFileGivesNone) {
  game.Write(std::string(kBaseq3), "seta a 1\r\n");
  Start();
  Type("X");
  backend.PressKey(MainWindow::kNameField, Key::F2);
  EXPECT_EQ(window->nameField.Text(), "X");
  EXPECT_TRUE(backend.dialogs.empty());
}

}  // namespace
