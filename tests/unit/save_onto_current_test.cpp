// A save writes onto what the file holds at that moment: the game (or anything else) may have
// rewritten it since the window showed, or the demoq3 file may be gone. Each case changes the
// game folder between showing the window and "Speichern", and some once more before a
// second save; the file's bytes at the end are exact.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "config/lines/line_rules.h"
#include "tests/unit/case_name.h"
#include "tests/unit/form_fixture.h"
#include "ui/wording.h"

namespace {

using namespace testing_support;
using namespace std::string_literals;

using Change = void (*)(const GameFolder&);

const std::string kSaved(msg::kNameSaved);
const std::string kNoTarget(msg::kNoTargetFile);
const std::string kLine =
    "set name \"N\x1B"
    "7\"\r\n";

struct Situation {
  const char* name;
  std::optional<std::string> demoq3 = {};  // what the files hold when the window shows
  std::optional<std::string> baseq3 = {};
  Change meanwhile = nullptr;               // done by another program before the first save
  std::vector<int> answers = {};            // to the first save's questions
  std::vector<std::string> dialogs = {};    // what the first save shows
  Change thenBeforeSecond = nullptr;        // if set, a second save follows this change
  std::string file = std::string(kBaseq3);  // the file written in the end
  std::string bytes;                        // and what it holds
};

class SaveOntoCurrentFile : public FormTest, public ::testing::WithParamInterface<Situation> {};

TEST_P(SaveOntoCurrentFile, KeepsTheFilesLinesAndWritesEveryPendingName) {
  const Situation& c = GetParam();
  if (c.demoq3) game.Write(kDemoq3, *c.demoq3);
  if (c.baseq3) game.Write(kBaseq3, *c.baseq3);
  Start();
  ASSERT_TRUE(backend.dialogs.empty());
  window->nameField.SetText(
      "N\x1B"
      "7");

  c.meanwhile(game);
  Save(c.answers);
  EXPECT_EQ(Texts(), c.dialogs);
  // Written or still to be written, the new line ends the list.
  EXPECT_TRUE(LinesText().ends_with(kLine));
  if (c.thenBeforeSecond != nullptr) {
    c.thenBeforeSecond(game);
    Save();
    EXPECT_EQ(Texts(), std::vector<std::string>{kSaved});
  }

  EXPECT_EQ(game.Read(c.file), c.bytes);
  // After a successful save the list is what the file holds.
  EXPECT_EQ(LinesText(), config::ParseLines(c.bytes).lines.Text());
  EXPECT_EQ(game.Names(c.file.substr(0, c.file.find('/'))),
            std::vector<std::string>{"q3config.cfg"});
}

void Nothing(const GameFolder&) {}
void GameRewritesIt(const GameFolder& game) {
  game.Write(kBaseq3, "seta name \"Old\"\nseta r_mode \"4\"\n");
}
void RemoveDemoq3(const GameFolder& game) { game.Remove("demoq3"); }
void EmptyIt(const GameFolder& game) { game.Write(kBaseq3, ""); }
void RemoveBaseq3(const GameFolder& game) { game.Remove(kBaseq3); }
void BringBackBaseq3(const GameFolder& game) { game.Write(kBaseq3, "back\n"); }
void PutANulIn(const GameFolder& game) { game.Write(kBaseq3, "a\r\nb\0after\r\n"s); }
void TakeTheNulOut(const GameFolder& game) { game.Write(kBaseq3, "clean\n"); }
#if !defined(_WIN32)
void MakeItUnreadable(const GameFolder& game) { game.MakeUnreadable(kBaseq3); }
void MakeItReadable(const GameFolder& game) {
  game.Remove(kBaseq3);
  game.Write(kBaseq3, "seta a 1\n");
}
#endif

const std::string kOriginal = "seta a 1\nseta b \"2\"";

std::vector<Situation> Situations() {
  std::vector<Situation> cases = {
      {.name = "Unchanged",
       .baseq3 = kOriginal,
       .meanwhile = Nothing,
       .dialogs = {kSaved},
       .bytes = "seta a 1\r\nseta b \"2\"\r\n" + kLine},
      {.name = "RewrittenByTheGame",
       .baseq3 = kOriginal,
       .meanwhile = GameRewritesIt,
       .dialogs = {kSaved},
       .bytes = "seta name \"Old\"\r\nseta r_mode \"4\"\r\n" + kLine},
      {.name = "Demoq3Removed",
       .demoq3 = "demo\n",
       .baseq3 = "base\n",
       .meanwhile = RemoveDemoq3,
       .dialogs = {kSaved},
       .bytes = "base\r\n" + kLine},
      {.name = "ReplacedByAnEmptyFile",
       .baseq3 = kOriginal,
       .meanwhile = EmptyIt,
       .dialogs = {kSaved},
       .bytes = kLine},
      {.name = "NoTargetThenBack",
       .baseq3 = kOriginal,
       .meanwhile = RemoveBaseq3,
       .dialogs = {kNoTarget},
       .thenBeforeSecond = BringBackBaseq3,
       .bytes = "back\r\n" + kLine + kLine},
      // The question about what follows a NUL is asked of the file as it is at the save.
      {.name = "NulWrittenMeanwhile",
       .baseq3 = kOriginal,
       .meanwhile = PutANulIn,
       .answers = {box::kIdYes},
       .dialogs = {ui::DropAfterNulText(std::nullopt), kSaved},
       .bytes = "a\r\nb\r\n" + kLine},
      {.name = "NulTakenOutMeanwhile",
       .baseq3 = "a\r\nb\0after"s,
       .meanwhile = TakeTheNulOut,
       .dialogs = {kSaved},
       .bytes = "clean\r\n" + kLine},
  };
#if !defined(_WIN32)
  cases.push_back({.name = "UnreadableAtSave",
                   .baseq3 = kOriginal,
                   .meanwhile = MakeItUnreadable,
                   .dialogs = {"Datei baseq3/q3config.cfg kann nicht ge\xF6"
                               "ffnet werden."},
                   .thenBeforeSecond = MakeItReadable,
                   .bytes = "seta a 1\r\n" + kLine + kLine});
#endif
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Situations, SaveOntoCurrentFile, ::testing::ValuesIn(Situations()),
                         CaseName());

}  // namespace
