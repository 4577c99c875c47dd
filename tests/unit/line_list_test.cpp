// The line list's save onto the file as it is now, outcome by outcome, on real files and
// without the form: what it reports, what it asks, what the list then holds and what the file.
#include "config/save/line_list.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <signal.h>
#include <sys/resource.h>
#endif

#include <optional>
#include <string>
#include <vector>

#include "files/files.h"
#include "os/paths.h"
#include "tests/unit/case_name.h"
#include "tests/unit/game_folder.h"

namespace {

using config::Lines;
using config::SaveResult;
using Outcome = SaveResult::Outcome;
using namespace std::string_literals;
using testing_support::GameFolder;

constexpr std::string_view kTarget = "baseq3/q3config.cfg";
// As the save finds it, and names it in its errors.
const std::string kFound = os::NativePath("baseq3\\q3config.cfg");
const std::string kLine = "set name \"N\"";

// Answers the NUL question with `answer`, and counts how often it was asked.
struct Saver final : config::SaveQuestions {
  bool SaveWhileGameRuns() override {
    ADD_FAILURE() << "asked about a running game, where none runs";
    return false;
  }
  bool SaveDespiteNameSetAtStart(const config::StartupName&) override {
    ADD_FAILURE() << "asked about an autoexec.cfg, where there is none";
    return false;
  }
  bool DropAfterNul(const std::string& /*path*/) override {
    ++asked;
    return answer;
  }
  bool SaveBeyondCommandBuffer(std::size_t, std::size_t) override {
    ADD_FAILURE() << "asked about the file's size, where it fits";
    return false;
  }
  SaveResult Save(config::LineList& list, const std::string& line) {
    return list.SaveNameLine(line, *this);
  }
  explicit Saver(bool answerWith = true) : answer(answerWith) {}
  bool answer;
  int asked = 0;
};

using Change = void (*)(const GameFolder&);

struct SaveCase {
  const char* name;
  Change before;                              // between the load and the save
  std::optional<bool> answer = std::nullopt;  // to the NUL question; none: it is not asked
  Outcome outcome = Outcome::Saved;
  std::optional<files::FileError::Kind> error = std::nullopt;
  Lines items = {};                                   // the list afterwards
  std::optional<std::string> bytes = "seta a 1\r\n";  // the file afterwards, if it is read
};

class LineListSave : public ::testing::TestWithParam<SaveCase> {};

TEST_P(LineListSave, ReportsWhatCameOfItAndKeepsTheListTrue) {
  const SaveCase& c = GetParam();
  GameFolder game;
  game.Write(kTarget, "seta a 1\n");
  config::LineList list;
  ASSERT_FALSE(list.Load(kFound).error);
  c.before(game);

  Saver saver(c.answer.value_or(true));
  const SaveResult result = saver.Save(list, kLine);

  EXPECT_EQ(result.outcome, c.outcome);
  EXPECT_EQ(saver.asked, c.answer ? 1 : 0);
  ASSERT_EQ(result.error.has_value(), c.error.has_value());
  if (result.error) {
    EXPECT_EQ(result.error->kind, *c.error);
    EXPECT_EQ(result.error->path, kFound);
  }
  EXPECT_EQ(list.Items(), c.items);
  if (c.bytes) {
    EXPECT_EQ(game.Read(kTarget), *c.bytes);
  }
}

void Nothing(const GameFolder&) {}
void Remove(const GameFolder& game) { game.Remove("baseq3"); }
void PutANulIn(const GameFolder& game) { game.Write(kTarget, "a\r\nb\0after\r\n"s); }
#if !defined(_WIN32)
void MakeItUnreadable(const GameFolder& game) { game.MakeUnreadable(kTarget); }
#endif

std::vector<SaveCase> SaveCases() {
  std::vector<SaveCase> cases = {
      {.name = "Saved",
       .before = Nothing,
       .items = {"seta a 1", kLine},
       .bytes = "seta a 1\r\n" + kLine + "\r\n"},
      {.name = "NoTarget",
       .before = Remove,
       .outcome = Outcome::NoTarget,
       .items = {"seta a 1", kLine},
       .bytes = std::nullopt},
      {.name = "NulDropped",
       .before = PutANulIn,
       .answer = true,
       .items = {"a", "b", kLine},
       .bytes = "a\r\nb\r\n" + kLine + "\r\n"},
      // The list shows the file as it is now; the line is not kept.
      {.name = "NulKeptDeclines",
       .before = PutANulIn,
       .answer = false,
       .outcome = Outcome::Declined,
       .items = {"a", "b"},
       .bytes = "a\r\nb\0after\r\n"s},
  };
#if !defined(_WIN32)
  cases.push_back({.name = "ReadFailed",
                   .before = MakeItUnreadable,
                   .outcome = Outcome::ReadFailed,
                   .error = files::FileError::Kind::Open,
                   .items = {"seta a 1", kLine},
                   .bytes = std::nullopt});
#endif
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Outcomes, LineListSave, ::testing::ValuesIn(SaveCases()), CaseName());

#if !defined(_WIN32)
TEST(LineListSave, WriteFailedKeepsTheLineAndTheFile) {
  GameFolder game;
  const std::string old(8 * 1024, 'x');
  game.Write(kTarget, old);
  config::LineList list;
  ASSERT_FALSE(list.Load(kFound).error);
  // The file may grow no further than it is: writing the new one fails midway.
  ::signal(SIGXFSZ, SIG_DFL);
  rlimit before{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit limited = before;
  limited.rlim_cur = old.size();
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  Saver saver;
  const SaveResult result = saver.Save(list, kLine);
  ::setrlimit(RLIMIT_FSIZE, &before);

  EXPECT_EQ(result.outcome, Outcome::WriteFailed);
  ASSERT_TRUE(result.error);
  EXPECT_EQ(result.error->kind, files::FileError::Kind::Write);
  EXPECT_EQ(list.Items(), (Lines{old, kLine}));
  EXPECT_EQ(game.Read(kTarget), old);
}
#endif

// A line that no file took stays at the end of the list, oldest first, until a save writes
// it; one the user declined goes.
TEST(LineListSave, KeptLinesGoWithTheNextSaveThatWrites) {
  GameFolder game;
  game.Write(kTarget, "seta a 1\n");
  config::LineList list;
  ASSERT_FALSE(list.Load(kFound).error);
  Saver saver;

  game.Remove("baseq3");
  EXPECT_EQ(saver.Save(list, "A").outcome, Outcome::NoTarget);
  EXPECT_EQ(saver.Save(list, "B").outcome, Outcome::NoTarget);
  PutANulIn(game);
  saver.answer = false;
  EXPECT_EQ(saver.Save(list, "declined").outcome, Outcome::Declined);
  EXPECT_EQ(list.Items(), (Lines{"a", "b", "A", "B"}));

  game.Write(kTarget, "game\n");
  EXPECT_EQ(saver.Save(list, "C").outcome, Outcome::Saved);
  EXPECT_EQ(game.Read(kTarget), "game\r\nA\r\nB\r\nC\r\n");
  EXPECT_EQ(list.Items(), (Lines{"game", "A", "B", "C"}));

  // Written once: the next save writes onto them as the file's own lines.
  game.Write(kTarget, "game\n");
  EXPECT_EQ(saver.Save(list, "D").outcome, Outcome::Saved);
  EXPECT_EQ(game.Read(kTarget), "game\r\nD\r\n");
  EXPECT_EQ(saver.asked, 1);
}

}  // namespace
