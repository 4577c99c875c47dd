// When the preview of the name shows and hides, on the headless backend: the test moves the
// pointer, gives and takes the field's focus, and ends the preview's timer itself.
#include "app/preview_timing.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "app/program.h"
#include "tests/unit/case_name.h"
#include "tests/unit/form_fixture.h"

namespace {

using namespace testing_support;

class Preview : public FormTest {
 protected:
  void SetUp() override {
    game.Write(std::string(kBaseq3), "seta a 1\n");
    Start();
    Type("Player");
  }

  void MovePointerOver(std::size_t control) { backend.MovePointer(control); }

  // The pointer rests over the field until the preview shows.
  void ShowPreview() {
    MovePointerOver(MainWindow::kNameField);
    ASSERT_TRUE(backend.EndTimer());
    ASSERT_TRUE(backend.preview.shown);
  }

  void ExpectGone() {
    EXPECT_FALSE(backend.preview.shown);
    EXPECT_FALSE(backend.preview.timer) << "the rest still runs";
  }
};

// -- where the pointer rests ---------------------------------------------------------------
struct RestCase {
  const char* name;
  std::size_t control;
  bool shows;
};

class PreviewRest : public Preview, public ::testing::WithParamInterface<RestCase> {};

TEST_P(PreviewRest, ShowsAfterTheRestOverTheFieldOrAColourButtonOnly) {
  MovePointerOver(GetParam().control);
  if (GetParam().shows) {
    EXPECT_EQ(backend.preview.timer, app::PreviewTiming::kRestMilliseconds);
    EXPECT_FALSE(backend.preview.shown) << "before the rest is over";
    ASSERT_TRUE(backend.EndTimer());
    EXPECT_TRUE(backend.preview.shown);
  } else {
    EXPECT_FALSE(backend.EndTimer()) << "a rest began";
    EXPECT_FALSE(backend.preview.shown);
  }
}

INSTANTIATE_TEST_SUITE_P(Controls, PreviewRest,
                         ::testing::Values(RestCase{"field", MainWindow::kNameField, true},
                                           RestCase{"black", MainWindow::ColourButton('0'), true},
                                           RestCase{"white", MainWindow::ColourButton('7'), true},
                                           RestCase{"save", MainWindow::kSaveButton, false},
                                           RestCase{"quit", MainWindow::kQuitButton, false}),
                         CaseName());

TEST_F(Preview, EveryMoveStartsTheRestAgain) {
  MovePointerOver(MainWindow::kNameField);
  MovePointerOver(MainWindow::ColourButton('1'));
  MovePointerOver(MainWindow::kNameField);
  EXPECT_EQ(backend.preview.timerStarts, 3);
  backend.MovePointer(std::nullopt);  // off the controls before the rest is over
  ExpectGone();
  EXPECT_FALSE(backend.EndTimer());
}

TEST_F(Preview, NeverShowsAnEmptyName) {
  window->nameField.SetText("");
  MovePointerOver(MainWindow::kNameField);
  ASSERT_TRUE(backend.EndTimer());
  EXPECT_FALSE(backend.preview.shown);
}

// -- while it shows --------------------------------------------------------------------------
TEST_F(Preview, FollowsTheNameAndStaysOverTheOtherHotControls) {
  ShowPreview();
  const int draws = backend.preview.draws;
  Type("X");
  ClickColour('1');  // the pointer is still over the field: a click needs no move here
  EXPECT_TRUE(backend.preview.shown);
  EXPECT_EQ(backend.preview.draws, draws + 2);
  MovePointerOver(MainWindow::ColourButton('2'));
  EXPECT_TRUE(backend.preview.shown);
  EXPECT_FALSE(backend.preview.timer) << "moves while it shows start no rest";
}

// What takes the preview away, and keeps it from coming while the pointer rests.
enum class Event { PointerOff, PointerOverSave, FieldUnfocused, WindowMoved, NameEmptied, Closed };

struct HideCase {
  const char* name;
  Event event;
};

class PreviewGoes : public Preview, public ::testing::WithParamInterface<HideCase> {
 protected:
  void Raise() {
    switch (GetParam().event) {
      case Event::PointerOff:
        return backend.MovePointer(std::nullopt);
      case Event::PointerOverSave:
        return MovePointerOver(MainWindow::kSaveButton);
      case Event::FieldUnfocused:
        return backend.FocusField(false);
      case Event::WindowMoved:
        return backend.MoveWindow();
      case Event::NameEmptied:
        return window->nameField.SetText("");
      case Event::Closed:
        return window->Close();
    }
  }
};

TEST_P(PreviewGoes, WhenShownAndDoesNotComeBackByItself) {
  ShowPreview();
  Raise();
  ExpectGone();
  Type("X");  // a change of the name alone brings nothing back
  EXPECT_FALSE(backend.preview.shown);
  EXPECT_FALSE(backend.EndTimer());
}

TEST_P(PreviewGoes, DuringTheRestAndDoesNotShowAtItsEnd) {
  MovePointerOver(MainWindow::kNameField);
  Raise();
  backend.EndTimer();
  EXPECT_FALSE(backend.preview.shown);
}

INSTANTIATE_TEST_SUITE_P(Events, PreviewGoes,
                         ::testing::Values(HideCase{"pointer_off", Event::PointerOff},
                                           HideCase{"pointer_over_save", Event::PointerOverSave},
                                           HideCase{"field_unfocused", Event::FieldUnfocused},
                                           HideCase{"window_moved", Event::WindowMoved},
                                           HideCase{"name_emptied", Event::NameEmptied},
                                           HideCase{"closed", Event::Closed}),
                         CaseName());

TEST_F(Preview, ComesAgainOnceTheFocusIsBackAndThePointerRests) {
  ShowPreview();
  backend.FocusField(false);
  MovePointerOver(MainWindow::kNameField);
  backend.EndTimer();
  EXPECT_FALSE(backend.preview.shown) << "shown while another window has the focus";
  backend.FocusField(true);
  ShowPreview();
}

// -- before a dialog -------------------------------------------------------------------------
struct DialogCase {
  const char* name;
  void (*show)(app::Program& program);
};

class PreviewBeforeDialog : public Preview, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(PreviewBeforeDialog, GoesBeforeTheDialogComesUp) {
  ShowPreview();
  GetParam().show(*program);
  ASSERT_EQ(backend.dialogs.size(), 1u);
  EXPECT_FALSE(backend.dialogs[0].previewShown);
  ExpectGone();
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, PreviewBeforeDialog,
    ::testing::Values(
        DialogCase{"message", [](app::Program& program) { program.ShowMessage("Text"); }},
        DialogCase{"message_box",
                   [](app::Program& program) { program.MessageBox("Text", "Frage", 0); }},
        DialogCase{"error_box", [](app::Program& program) { program.ShowError("Fehler"); }}),
    CaseName());

TEST_F(Preview, SaveAsksAndReportsWithoutIt) {
  ShowPreview();
  Save({box::kIdYes});
  ASSERT_EQ(Texts(), (std::vector<std::string>{std::string(msg::kAddWhiteQuestion),
                                               std::string(msg::kNameSaved)}));
  for (const Dialog& dialog : backend.dialogs) EXPECT_FALSE(dialog.previewShown) << dialog.text;
  ExpectGone();
}

// -- the name the game has now -------------------------------------------------------------
// Before the first key, the strip shows the name the game gives the player at its next start,
// labelled: the one baseq3's autoexec.cfg sets, where it sets one, and the label says so; else
// the file's. The field stays empty. The console's rules for which command sets it are
// name_setting's.
struct CurrentNameCase {
  const char* name;
  const char* file;
  const char* current;             // the name the strip shows after its label; none: no strip
  const char* autoexec = nullptr;  // none: there is no autoexec.cfg
  std::string_view label = msg::kCurrentNameLabel;
};

class CurrentName : public FormTest, public ::testing::WithParamInterface<CurrentNameCase> {
 protected:
  void SetUp() override {
    game.Write(std::string(kBaseq3), GetParam().file);
    if (GetParam().autoexec != nullptr) game.Write("baseq3/autoexec.cfg", GetParam().autoexec);
    Start();
  }

  // The pointer rests over the field: true if the strip then shows.
  bool RestOnField() {
    backend.MovePointer(MainWindow::kNameField);
    return backend.EndTimer() && backend.preview.shown;
  }
};

TEST_P(CurrentName, ShowsLabelledUntilTheFirstKeyThenTheField) {
  const CurrentNameCase& c = GetParam();
  EXPECT_EQ(window->nameField.Text(), "") << "the field is never filled";
  if (c.current == nullptr) {
    EXPECT_FALSE(RestOnField()) << "nothing to show: the strip stays away, as for any empty name";
  } else {
    ASSERT_TRUE(RestOnField());
    EXPECT_EQ(backend.preview.label, c.label);
    EXPECT_EQ(backend.preview.name, c.current);
    EXPECT_EQ(backend.preview.hint, msg::kTakeCurrentNameHint);
  }
  Type("X");  // the first key: the strip shows the field, as ever
  ASSERT_TRUE(backend.preview.shown || RestOnField());
  EXPECT_EQ(backend.preview.label, "");
  EXPECT_EQ(backend.preview.hint, "");
  EXPECT_EQ(backend.preview.name, "X");
  // Emptied again, the field is what the strip follows: an empty name shows nothing.
  window->nameField.SetText("");
  EXPECT_FALSE(RestOnField());
}

INSTANTIATE_TEST_SUITE_P(
    Files, CurrentName,
    ::testing::Values(
        CurrentNameCase{"NoNameLine", "seta r_mode \"3\"\r\n", nullptr},
        CurrentNameCase{"One", "seta r_mode \"3\"\r\nseta name \"^1Red\"\r\n", "^1Red"},
        CurrentNameCase{"SeveralTheLastWins",
                        "seta name \"First\"\r\nseta a 1\r\nset name \"Second\"\r\n", "Second"},
        CurrentNameCase{"Set", "set name \"Player\"\r\n", "Player"},
        CurrentNameCase{"TheNameCommand", "name Zed\r\n", "Zed"},
        CurrentNameCase{"InsideABindItDoesNotCount", "bind x \"name Foo\"\r\n", nullptr},
        CurrentNameCase{"ABindAfterItChangesNothing",
                        "seta name \"Kept\"\r\nbind x \"name Foo\"\r\n", "Kept"},
        CurrentNameCase{"TheAutoexecsWins", "seta name \"Saved\"\r\n", "^2Auto",
                        "seta name \"^2Auto\"\n", msg::kCurrentNameFromAutoexecLabel},
        CurrentNameCase{"TheAutoexecsWhereTheFileHasNone", "seta r_mode \"3\"\r\n", "Auto",
                        "name Auto\n", msg::kCurrentNameFromAutoexecLabel},
        CurrentNameCase{"AnAutoexecWithoutANameLeavesTheFiles", "seta name \"Saved\"\r\n", "Saved",
                        "bind x \"name Foo\"\n"}),
    CaseName());

// A colour click is a change of the field too.
class CurrentNameAndColour : public FormTest {};

TEST_F(CurrentNameAndColour, AColourClickEndsIt) {
  game.Write(std::string(kBaseq3), "seta name \"Old\"\r\n");
  Start();
  ClickColour('1');  // "Rot"
  backend.MovePointer(MainWindow::kNameField);
  ASSERT_TRUE(backend.EndTimer());
  ASSERT_TRUE(backend.preview.shown);
  EXPECT_EQ(backend.preview.label, "");
  EXPECT_EQ(backend.preview.name,
            "\x1B"
            "1");
}

}  // namespace
