// The colour code of the game in the folder: ESC and a digit for the early releases, '^' and
// a digit where a file baseq3/pak8.pk3 shows release 1.32 or later.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "name/name_rules.h"
#include "tests/unit/case_name.h"
#include "tests/unit/form_fixture.h"
#include "tests/unit/refusal_texts.h"

namespace {

using namespace testing_support;

constexpr std::string_view kConfig = "seta r_mode \"4\"\r\n";
constexpr const char* kPack = "baseq3/pak8.pk3";

// What the folder holds beside the configuration file, and the escape that follows from it.
struct FolderCase {
  const char* name;
  const char* file;       // written, if not null
  const char* directory;  // made, if not null
  char escape;
};

class GameStyle : public FormTest, public ::testing::WithParamInterface<FolderCase> {
 protected:
  void SetUp() override {
    game.Write(kBaseq3, kConfig);
    if (GetParam().file != nullptr) game.Write(GetParam().file, "PK\x03\x04");
    if (GetParam().directory != nullptr) game.MakeDirectory(GetParam().directory);
    Start();
  }
  std::string Code(char digit) const { return {GetParam().escape, digit}; }
};

TEST_P(GameStyle, ColourButtonsAppendTheCodeOfTheGame) {
  std::string expected;
  for (const char digit : {'0', '1', '2', '3', '4', '5', '6', '7'}) {
    ClickColour(digit);
    expected += Code(digit);
  }
  EXPECT_EQ(window->nameField.Text(), expected);
  // The field draws its swatches for the same escape.
  EXPECT_EQ(backend.EditColourEscape(MainWindow::kNameField), GetParam().escape);
}

TEST_P(GameStyle, WhiteTerminatorAndSavedBytesUseTheCodeOfTheGame) {
  Type("Player");
  ClickColour('1');  // "Rot"
  Type("X");
  Save({box::kIdYes});
  EXPECT_EQ(Texts(), (std::vector<std::string>{std::string(msg::kAddWhiteQuestion),
                                               std::string(msg::kNameSaved)}));
  EXPECT_EQ(game.Read(kBaseq3),
            std::string(kConfig) + "set name \"Player" + Code('1') + "X" + Code('7') + "\"\r\n");
}

// What the game would cut or leave out of the player info is refused in either style.
TEST_P(GameStyle, GameSafeRefusalsHoldInEitherStyle) {
  for (const auto& [text, message] :
       {std::pair{std::string("a;b"), UnsafeRefusal(kSemicolonNamed)},
        std::pair{std::string("back\\slash"), UnsafeRefusal(kBackslashNamed)},
        std::pair{std::string(name::kMaxNameBytes + 1, 'a'), kTooLongRefusal}}) {
    window->nameField.SetText(text);
    Save();
    EXPECT_EQ(Texts(), std::vector<std::string>{message}) << text.substr(0, 12);
  }
  EXPECT_EQ(game.Read(kBaseq3), kConfig);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, GameStyle,
    ::testing::Values(FolderCase{"NoPack", nullptr, nullptr, '\x1B'},
                      FolderCase{"Pack8File", kPack, nullptr, '^'},
                      FolderCase{"Pack8Directory", nullptr, kPack, '\x1B'},
                      FolderCase{"OnlyAnEarlierPack", "baseq3/pak7.pk3", nullptr, '\x1B'},
                      FolderCase{"Pack8InDemoq3", "demoq3/pak8.pk3", nullptr, '\x1B'}),
    CaseName());

// Names that only the early releases take as they are.
struct BytesCase {
  const char* name;
  std::string text;
  std::string refused;  // the first character refused, as the text names it
};

class NameBytes : public FormTest, public ::testing::WithParamInterface<BytesCase> {
 protected:
  void StartIn(bool laterRelease) {
    game.Write(kBaseq3, kConfig);
    if (laterRelease) game.Write(kPack, "PK\x03\x04");
    Start();
  }
};

TEST_P(NameBytes, RefusedWhereTheGameIsTheLaterRelease) {
  StartIn(true);
  window->nameField.SetText(GetParam().text);
  Save();  // before the white question: no answer is asked for
  EXPECT_EQ(Texts(), std::vector<std::string>{OutsideStyleRefusal(GetParam().refused)});
  EXPECT_EQ(window->nameField.Text(), GetParam().text);
  EXPECT_EQ(game.Read(kBaseq3), kConfig);
}

TEST_P(NameBytes, SavedByteForByteForTheEarlyReleases) {
  StartIn(false);
  window->nameField.SetText(GetParam().text);
  Save({box::kIdNo});
  EXPECT_EQ(Texts().back(), msg::kNameSaved);
  EXPECT_EQ(game.Read(kBaseq3), std::string(kConfig) + "set name \"" + GetParam().text + "\"\r\n");
}

INSTANTIATE_TEST_SUITE_P(Names, NameBytes,
                         ::testing::Values(BytesCase{"GermanLetters", "Spieler\xE4\xF6\xFC\xDF",
                                                     Shown("\xE4")},
                                           BytesCase{"EscCode",
                                                     "Player\x1B"
                                                     "1X",
                                                     "ein ESC-Zeichen"},
                                           BytesCase{"ControlByte", "a\x01z", "ein Steuerzeichen"},
                                           BytesCase{"Delete", "a\x7Fz", "ein Steuerzeichen"},
                                           BytesCase{"EuroSign", "\x80uro", Shown("\x80")}),
                         CaseName());

// The edges of printable ASCII are kept.
TEST_F(FormTest, LaterReleaseTakesPrintableAsciiToItsEdges) {
  game.Write(kBaseq3, kConfig);
  game.Write(kPack, "");
  Start();
  window->nameField.SetText(" !}~^7");
  Save();
  EXPECT_EQ(game.Read(kBaseq3), std::string(kConfig) + "set name \" !}~^7\"\r\n");
}

}  // namespace
