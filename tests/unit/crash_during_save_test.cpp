// A save cut short at any point leaves the configuration file with its old bytes or its new
// bytes, never a mix and never an empty or half-written file, at the latest once the file is
// next opened: that puts back the old bytes of a write in place that was killed. Three ways of
// cutting a save short, through the system's calls (faulty_system.h) and the same on every
// system: each call of the save fails in turn, the program is killed at each of them in turn,
// and the power is cut at each of them in turn. And a load that runs out of memory is a failed
// load, which no save writes over. On POSIX besides: the saving process is killed at moments
// spread over many saves, another window's save that is alive is never taken for a killed one,
// and a signal that ends the program waits until the save is done.
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/save/config_file.h"
#include "files/files.h"
#include "os/paths.h"
#include "os/traits.h"
#include "tests/unit/allocation_plan.h"
#include "tests/unit/case_name.h"
#include "tests/unit/faulty_system.h"
#include "tests/unit/file_error_printer.h"
#include "tests/unit/form_fixture.h"
#include "tests/unit/game_folder.h"
#include "ui/wording.h"

namespace {

using testing_support::CallAction;
using testing_support::FaultySystem;
using testing_support::GameFolder;
using testing_support::kStateFolder;
using testing_support::PowerLoss;

const std::string kTarget = os::NativePath("baseq3\\q3config.cfg");

// The names in the state folder (in the fake home) of kept copies, or (`kind` "-") of them and
// their temporary files.
std::vector<std::string> StateFiles(const GameFolder& game, std::string_view kind = "-old") {
  if (!game.home().Exists(kStateFolder)) return {};
  std::vector<std::string> found;
  for (const std::string& name : game.home().Names(kStateFolder)) {
    if (name.find(".tagsmith" + std::string(kind)) != std::string::npos) found.push_back(name);
  }
  return found;
}

// Big enough that the save writes it in several pieces and a kill often lands mid-write.
std::string ManyLines(const std::string& value, int count = 60000) {
  std::string bytes;
  for (int i = 0; i < count; ++i)
    bytes += "seta cl_setting" + std::to_string(i) + " " + value + "\r\n";
  return bytes;
}

// Opens the file as the program does when it starts, which puts back what a killed save left.
void StartAgain() {
  testing_support::StartedAgain();
  (void)config::LoadFile(kTarget);
}

// Nothing a killed save made is left in the state folder once the program started again (a
// kept copy) and opened the file to save (the copy's temporary file, which a load leaves).
void ExpectStateFolderClean(const GameFolder& game, const std::string& where) {
  EXPECT_EQ(StateFiles(game), std::vector<std::string>{}) << where;
  (void)files::OpenFile(kTarget, files::Purpose::Save);
  EXPECT_EQ(StateFiles(game, "-"), std::vector<std::string>{}) << where;
}

// The ways a save goes: a file with one name is replaced by a new one; one that the replace
// cannot keep what it is (where files have owners: a second name) or in a folder that takes
// no new file is written in place, its old bytes kept in a copy until the new ones are on disk.
struct Layout {
  const char* name;
  std::vector<std::string> names;  // in baseq3: the file's names
  int lines;         // in place, the save makes a call per 64 KiB copied: fewer lines, fewer rounds
  int newLines = 0;  // of the new bytes, where fewer than the old ones (the write cuts the file)
  bool folderRefuses = false;
};

std::vector<Layout> Layouts() {
  std::vector<Layout> layouts = {
      Layout{"one_name", {"q3config.cfg"}, 60000},
      Layout{"folder_refuses", {"q3config.cfg"}, 6000, 0, true},
      Layout{"folder_refuses_shorter", {"q3config.cfg"}, 6000, 2000, true},
  };
  if (os::kSystem.filesHaveOwners) {
    layouts.push_back(Layout{"two_names", {"q3config.cfg", "q3config.cfg.2"}, 6000});
    layouts.push_back(Layout{"two_names_shorter", {"q3config.cfg", "q3config.cfg.2"}, 6000, 2000});
  }
  return layouts;
}

class CrashDuringSave : public ::testing::TestWithParam<Layout> {
 protected:
  void SetUp() override {
    StartAgainWith(oldBytes);
    for (const std::string& name : GetParam().names) {
      if (name != "q3config.cfg") {
        std::filesystem::create_hard_link(game.root() / "baseq3/q3config.cfg",
                                          game.root() / "baseq3" / name);
      }
    }
  }

  // The bytes put in for the next round, the program started afresh.
  void StartAgainWith(const std::string& bytes) {
    testing_support::StartedAgain();
    game.Write("baseq3/q3config.cfg", bytes);
  }

  // Which of the two the file holds, the same through every name, short enough to read in a
  // failure message.
  std::string Held() const {
    const std::string bytes = game.Read("baseq3/q3config.cfg");
    for (const std::string& name : GetParam().names) {
      if (game.Read("baseq3/" + name) != bytes) return "names differ: " + name;
    }
    if (bytes == oldBytes) return "old";
    if (bytes == newBytes) return "new";
    return "neither: " + std::to_string(bytes.size()) + " bytes";
  }

  GameFolder game;
  const std::string oldBytes = ManyLines("\"old\"", GetParam().lines);
  const std::string newBytes =
      ManyLines("\"new\"", GetParam().newLines > 0 ? GetParam().newLines : GetParam().lines);
};

INSTANTIATE_TEST_SUITE_P(Layouts, CrashDuringSave, ::testing::ValuesIn(Layouts()), CaseName());

// Whichever call fails, the file holds the old bytes or the new ones, nothing is left in the
// state folder, and once the file is opened again nothing beside it: a failed save names that
// call and the code it gave. Where the failure left no state folder for the write in place, the
// folder's refusal of a new file stands.
TEST_P(CrashDuringSave, EachFailingCallKeepsTheOldBytesAndLeavesNoSideFile) {
  int failedSaves = 0;
  for (int failAt = 1;; ++failAt) {
    ASSERT_LT(failAt, 1000) << "the save never got past its failures";
    std::optional<files::FileError> error;
    bool injected = false;
    {
      FaultySystem faults;
      faults.folderRefuses = GetParam().folderRefuses;
      faults.FailAt(failAt);
      error = files::WriteWholeFile(kTarget, newBytes);
      injected = faults.reached();
      if (error) {
        const std::string shown = ::testing::PrintToString(*error);
        ASSERT_TRUE(injected) << "the save failed on its own: " << shown;
        const os::Failure refusal = faults.FolderRefusal();
        const bool refused =
            GetParam().folderRefuses && error->call == refusal.call && error->code == refusal.code;
        if (!refused) {
          EXPECT_EQ(error->call, faults.hit()) << shown;
          EXPECT_EQ(error->code, FaultySystem::FailureCode()) << shown;
        }
      }
    }
    const std::string where = "call " + std::to_string(failAt) + " failed";
    EXPECT_EQ(StateFiles(game, "-"), std::vector<std::string>{}) << where;
    StartAgain();
    const std::string held = Held();
    EXPECT_EQ(game.Names("baseq3"), GetParam().names) << where;
    if (error) {
      EXPECT_EQ(held, "old") << where;
      ++failedSaves;
      continue;
    }
    // A step after the new bytes stand may fail unreported (syncing the folder).
    EXPECT_EQ(held, "new") << where;
    if (!injected) break;  // every call of the save has failed once
    StartAgainWith(oldBytes);
  }
  EXPECT_GT(failedSaves, 5) << "no call went through the faulty calls";
}

// The program killed at each call in turn (in the middle of a write, half of its bytes written),
// and started again: the old bytes or the new, whole, through every name, and nothing beside
// them.
TEST_P(CrashDuringSave, KilledAtEachCallLeavesOldOrNewBytesOnceStartedAgain) {
  int kills = 0;
  for (int killAt = 1;; ++killAt) {
    ASSERT_LT(killAt, 1000) << "the save never ended";
    bool killed = false;
    {
      FaultySystem faults;
      faults.folderRefuses = GetParam().folderRefuses;
      faults.KillAt(killAt);
      (void)files::WriteWholeFile(kTarget, newBytes);
      killed = faults.ended();
    }
    const std::string where = "killed at call " + std::to_string(killAt);
    StartAgain();
    const std::string held = Held();
    EXPECT_TRUE(held == "old" || held == "new") << where << ": " << held;
    EXPECT_EQ(game.Names("baseq3"), GetParam().names) << where;
    ExpectStateFolderClean(game, where);
    if (!killed) {
      EXPECT_EQ(held, "new");
      break;
    }
    ++kills;
    StartAgainWith(oldBytes);
  }
  EXPECT_GT(kills, 5) << "no call went through the faulty calls";
}

// A power cut at each call in turn, and one right after the save: what was not flushed is
// lost (everything, or all but the bytes written into the file itself, which the disk may
// have written back on its own). Once started again, the file holds its old bytes or its
// new ones, and the new ones where the save had said it was done: no flush of the file, of a
// copy or of a folder can be left out.
TEST_P(CrashDuringSave, PowerCutAtEachCallLosesOnlyWhatAFlushDidNotKeep) {
  for (const PowerLoss loss : {PowerLoss::Everything, PowerLoss::AllButOlderFilesBytes}) {
    int cuts = 0;
    for (int cutAt = 1;; ++cutAt) {
      ASSERT_LT(cutAt, 1000) << "the save never ended";
      bool cut = false;
      bool saved = false;
      {
        FaultySystem faults;
        faults.folderRefuses = GetParam().folderRefuses;
        faults.CutPowerAt(cutAt, loss);
        saved = !files::WriteWholeFile(kTarget, newBytes);
        cut = faults.ended();
        faults.CutPower();
      }
      const std::string where =
          (loss == PowerLoss::Everything ? "losing all, " : "losing all but the file's bytes, ") +
          std::string("cut at call ") + std::to_string(cutAt);
      StartAgain();
      const std::string held = Held();
      if (!cut && saved) {
        EXPECT_EQ(held, "new") << where << ", after the save said it was done";
      } else {
        EXPECT_TRUE(held == "old" || held == "new") << where << ": " << held;
      }
      EXPECT_EQ(game.Names("baseq3"), GetParam().names) << where;
      ExpectStateFolderClean(game, where);
      if (!cut) break;
      ++cuts;
      StartAgainWith(oldBytes);
    }
    EXPECT_GT(cuts, 5) << "no call went through the faulty calls";
  }
}

// What the player meets: a write in place killed midway, the file mixed, is undone when the
// program next starts, and, if another window was killed while it wrote, before the next save;
// each time a message says so. Written in place for a second name of the file where files have
// owners, else for a folder that takes no new file.
class KilledInPlaceSave : public testing_support::FormTest {
 protected:
  void SetUp() override {
    game.Write("baseq3/q3config.cfg", oldBytes);
    if (kSecondName) {
      std::filesystem::create_hard_link(game.root() / "baseq3/q3config.cfg",
                                        game.root() / "baseq3/q3config.cfg.2");
    }
  }
  // A save written in place, killed in the middle of its write into the file.
  void KillASaveMidway() {
    {
      FaultySystem faults;
      faults.folderRefuses = !kSecondName;
      faults.before = [this](std::string_view call) {
        return call == "writeAt" && !StateFiles(game).empty() ? CallAction::Kill : CallAction::Run;
      };
      (void)files::WriteWholeFile(kTarget, ManyLines("\"new\"", 2000));
      ASSERT_TRUE(faults.ended()) << "the save was not killed";
    }
    testing_support::StartedAgain();
    ASSERT_NE(game.Read("baseq3/q3config.cfg"), oldBytes) << "the kill left the file as it was";
  }
  static constexpr bool kSecondName = os::kSystem.filesHaveOwners;
  const std::string oldBytes = ManyLines("\"old\"", 2000);
  const std::string kUndone = std::string(msg::kInterruptedSaveUndone);
};

TEST_F(KilledInPlaceSave, IsUndoneAtTheNextStartAndBeforeTheNextSave) {
  KillASaveMidway();
  Start();
  EXPECT_EQ(Texts(), std::vector<std::string>{kUndone});
  EXPECT_EQ(LinesText(), oldBytes);
  EXPECT_EQ(game.Read("baseq3/q3config.cfg"), oldBytes);

  KillASaveMidway();
  window->nameField.SetText(
      "N\x1B"
      "7");
  // Its 2,000 lines are more than release 1.32 runs: the question comes first.
  Save({box::kIdYes});
  const std::string saved = oldBytes +
                            "set name \"N\x1B"
                            "7\"\r\n";
  EXPECT_EQ(Texts(), (std::vector<std::string>{ui::CommandBufferQuestion(saved.size(), 16365),
                                               kUndone, std::string(msg::kNameSaved)}));
  EXPECT_EQ(game.Read("baseq3/q3config.cfg"), saved);
  if (kSecondName) {
    EXPECT_EQ(game.Read("baseq3/q3config.cfg.2"), saved);
    EXPECT_EQ(game.Names("baseq3"), (std::vector<std::string>{"q3config.cfg", "q3config.cfg.2"}));
  } else {
    EXPECT_EQ(game.Names("baseq3"), std::vector<std::string>{"q3config.cfg"});
  }
}

// A save that reports a failure although its new bytes stand (the system made the rename,
// then lost its answer) keeps its line for the next save, which finds the file as the failed
// save wrote it and does not write the line again; a line kept meanwhile is written once.
class FailureThatLanded : public testing_support::FormTest {
 protected:
  const std::string kLine =
      "set name \"N\x1B"
      "7\"\r\n";
};

TEST_F(FailureThatLanded, TheNextSaveDoesNotWriteItsLineTwice) {
  game.Write("baseq3/q3config.cfg", "seta a 1\r\n");
  Start();
  window->nameField.SetText(
      "N\x1B"
      "7");
  {
    FaultySystem faults;
    faults.before = [](std::string_view call) {
      return call == "renameIn" ? CallAction::RunThenFail : CallAction::Run;
    };
    Save();
  }
  EXPECT_EQ(Texts(), std::vector<std::string>{"Datei " + kTarget + " kann nicht erstellt werden."});
  ASSERT_EQ(game.Read("baseq3/q3config.cfg"), "seta a 1\r\n" + kLine)
      << "the rename did not happen";

  const std::string landed = game.Read("baseq3/q3config.cfg");
  game.Remove("baseq3/q3config.cfg");
  Save();  // no file: the line waits as well
  EXPECT_EQ(Texts(), std::vector<std::string>{std::string(msg::kNoTargetFile)});
  game.Write("baseq3/q3config.cfg", landed);
  Save();
  EXPECT_EQ(Texts(), std::vector<std::string>{std::string(msg::kNameSaved)});
  EXPECT_EQ(game.Read("baseq3/q3config.cfg"), "seta a 1\r\n" + kLine + kLine + kLine);
}

// Lines long enough to be allocated each, few enough to fail every allocation in turn.
class ReadOutOfMemory : public ::testing::Test {
 protected:
  void SetUp() override { game.Write("baseq3/q3config.cfg", lines.Text()); }
  GameFolder game;
  const config::Lines lines = {"seta cl_allowDownload \"1\"", "seta name \"Player\"",
                               "bind F1 \"vote yes\"", "seta r_customwidth \"1600\""};
};

TEST_F(ReadOutOfMemory, EachFailingAllocationIsAFailedLoadWithNoLines) {
  for (int failAt = 1;; ++failAt) {
    ASSERT_LT(failAt, 1000000) << "the load never got past its failures";
    config::LoadResult loaded;
    bool injected = false;
    {
      const testing_support::AllocationPlan plan(failAt, 0);
      loaded = config::LoadFile(kTarget);
      injected = plan.calls() >= failAt;
    }
    if (!injected) {
      ASSERT_FALSE(loaded.error) << ::testing::PrintToString(*loaded.error);
      EXPECT_EQ(loaded.parsed.lines, lines);
      EXPECT_GT(failAt, 2) << "no allocation was counted: the replacement did not take";
      break;
    }
    ASSERT_TRUE(loaded.error) << "allocation " << failAt << " failed unnoticed";
    EXPECT_EQ(ui::FileErrorText(*loaded.error), "Datei " + kTarget +
                                                    " kann nicht ge\xF6"
                                                    "ffnet werden")
        << "allocation " << failAt;
    EXPECT_TRUE(loaded.parsed.lines.empty()) << "allocation " << failAt;
    if (HasFailure()) break;  // one report, not one per allocation
  }
}

#if !defined(_WIN32)

TEST_P(CrashDuringSave, KilledAtAnyMomentLeavesOldOrNewBytesOnceStartedAgain) {
  // How long one save takes on this machine and build (the sanitizers slow it down many
  // times), so that the kills spread over whole saves rather than land before the first.
  const auto before = std::chrono::steady_clock::now();
  ASSERT_FALSE(files::WriteWholeFile(kTarget, oldBytes));
  const auto saveMicros = std::chrono::duration_cast<std::chrono::microseconds>(
                              std::chrono::steady_clock::now() - before)
                              .count();
  const long spread = std::max<long>(2 * static_cast<long>(saveMicros), 1000);

  int killedMidSave = 0;
  for (int round = 0; round < 40; ++round) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Saves back and forth until killed, so that every moment of a save can be hit; says
      // when its first save is done, from when on it is always somewhere in a save.
      ::close(ready[0]);
      FaultySystem faults;
      faults.folderRefuses = GetParam().folderRefuses;
      (void)files::WriteWholeFile(kTarget, newBytes);
      (void)!::write(ready[1], "r", 1);
      for (;;) {
        (void)files::WriteWholeFile(kTarget, oldBytes);
        (void)files::WriteWholeFile(kTarget, newBytes);
      }
    }
    ::close(ready[1]);
    char byte = 0;
    const bool started = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    ::usleep(static_cast<useconds_t>(round * 7919L % spread));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(started) << "the saving process ended before its first save";
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself";

    if (game.Names("baseq3") != GetParam().names || !StateFiles(game, "-").empty()) {
      ++killedMidSave;
    }
    StartAgain();
    const std::string held = Held();
    EXPECT_TRUE(held == "old" || held == "new") << "round " << round << ": " << held;
    EXPECT_EQ(game.Names("baseq3"), GetParam().names) << "round " << round;
  }
  EXPECT_GT(killedMidSave, 0) << "no kill landed in the middle of a save";
}

// Another window's write in place, alive: it holds the lock, so a save of this one waits for it
// and says so, a load reads what is there, and neither takes its kept copy for one a kill left.
// Once that window is killed, the next opening puts the old bytes back.
TEST(LiveSaveElsewhere, IsWaitedForAndNeverUndone) {
  GameFolder game;
  const std::string oldBytes = ManyLines("\"old\"", 2000);
  const std::string newBytes = ManyLines("\"new\"", 2000);
  game.Write("baseq3/q3config.cfg", oldBytes);
  ASSERT_EQ(::link("baseq3/q3config.cfg", "baseq3/q3config.cfg.2"), 0);
  // Saved once before: this process keeps its state folder open, and the child must not share
  // that descriptor's lock.
  ASSERT_FALSE(files::WriteWholeFile(kTarget, oldBytes));

  int paused[2];
  ASSERT_EQ(::pipe(paused), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Stops at its first write into the file itself, when the kept copy is in place.
    FaultySystem faults;
    faults.before = [&](std::string_view call) {
      if (call == "writeAt" && !StateFiles(game).empty()) {
        (void)!::write(paused[1], "p", 1);
        ::pause();
      }
      return CallAction::Run;
    };
    (void)files::WriteWholeFile(kTarget, newBytes);
    ::_exit(0);
  }
  char byte = 0;
  const bool stopped = ::read(paused[0], &byte, 1) == 1;
  const std::vector<std::string> during = game.home().Names(kStateFolder);
  const config::LoadResult read = config::LoadFile(kTarget);
  const std::optional<files::FileError> saveError = files::WriteWholeFile(kTarget, newBytes);
  const std::vector<std::string> namesAfter = game.home().Names(kStateFolder);
  ::kill(child, SIGKILL);
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  ASSERT_TRUE(stopped);
  ASSERT_FALSE(StateFiles(game).empty()) << "no kept copy in the state folder";

  // A load reads what is there and leaves the live save's copy alone; a save waits and says so.
  ASSERT_FALSE(read.error);
  EXPECT_FALSE(read.undidInterruptedSave);
  EXPECT_EQ(read.parsed.lines.Text(), oldBytes);
  EXPECT_EQ(namesAfter, during);
  EXPECT_EQ(game.Read("baseq3/q3config.cfg"), oldBytes);
  ASSERT_TRUE(saveError);
  EXPECT_EQ(saveError->kind, files::FileError::Kind::Held);
  EXPECT_EQ(saveError->call, "flock");

  const config::LoadResult after = config::LoadFile(kTarget);
  ASSERT_FALSE(after.error);
  EXPECT_TRUE(after.undidInterruptedSave);
  EXPECT_EQ(after.parsed.lines.Text(), oldBytes);
  EXPECT_EQ(game.Names("baseq3"), (std::vector<std::string>{"q3config.cfg", "q3config.cfg.2"}));
  ::close(paused[0]);
  ::close(paused[1]);
}

// A signal that ends the program, arriving in the middle of a save, waits until the save is
// done: then it ends the program as it would have, and the file holds the new bytes, with
// no temporary file beside it. One that is ignored during a save (SIGPIPE, SIGXFSZ) is gone.
struct SignalCase {
  std::string name;
  int signal;
  bool ends = true;
};

std::vector<SignalCase> EndingSignals() {
  std::vector<SignalCase> cases = {
      {"sighup", SIGHUP},
      {"sigint", SIGINT},
      {"sigquit", SIGQUIT},
      {"sigabrt", SIGABRT},
      {"sigusr1", SIGUSR1},
      {"sigusr2", SIGUSR2},
      {"sigalrm", SIGALRM},
      {"sigterm", SIGTERM},
      {"sigstkflt", SIGSTKFLT},
      {"sigxcpu", SIGXCPU},
      {"sigvtalrm", SIGVTALRM},
      {"sigprof", SIGPROF},
      {"sigio", SIGIO},
      {"sigpwr", SIGPWR},
      {"sigpipe", SIGPIPE, false},
      {"sigxfsz", SIGXFSZ, false},
  };
  for (int rt = SIGRTMIN; rt <= SIGRTMAX; ++rt) {
    cases.push_back({"sigrtmin_plus_" + std::to_string(rt - SIGRTMIN), rt});
  }
  return cases;
}

class SignalDuringSave : public ::testing::TestWithParam<SignalCase> {
 protected:
  GameFolder game;
  const std::string newBytes = ManyLines("\"new\"", 2000);
};

TEST_P(SignalDuringSave, WaitsUntilTheSaveIsDoneAndThenTakesEffect) {
  game.Write("baseq3/q3config.cfg", ManyLines("\"old\"", 2000));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(GetParam().signal, SIG_DFL);
    bool raised = false;
    FaultySystem faults;
    faults.before = [&](std::string_view call) {
      if (call == "writeAt" && !raised) {
        raised = true;
        ::raise(GetParam().signal);
      }
      return CallAction::Run;
    };
    const bool saved = !files::WriteWholeFile(kTarget, newBytes);
    ::_exit(saved ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  if (GetParam().ends) {
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process was not ended by the signal";
    EXPECT_EQ(WTERMSIG(status), GetParam().signal);
  } else {
    ASSERT_TRUE(WIFEXITED(status)) << "the signal ended the saving process";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save failed";
  }
  EXPECT_EQ(game.Read("baseq3/q3config.cfg"), newBytes);
  EXPECT_EQ(game.Names("baseq3"), std::vector<std::string>{"q3config.cfg"});
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalDuringSave, ::testing::ValuesIn(EndingSignals()),
                         CaseName());

// What the user meets: the file too large for the memory at hand, as a sparse file of a
// terabyte or a 500 MB file for the 32-bit program would be.
class ReadOutOfMemoryInTheForm : public testing_support::FormTest {
 protected:
  void SetUp() override { game.Write("baseq3/q3config.cfg", bytes); }
  struct stat Stat() const {
    struct stat st {};
    EXPECT_EQ(::stat(kTarget.c_str(), &st), 0);
    return st;
  }
  const std::string bytes = ManyLines("\"old\"");
};

TEST_F(ReadOutOfMemoryInTheForm, ShowsTheOpenErrorAndNoSaveWritesOverTheFile) {
  const struct stat before = Stat();
  const std::vector<std::string> openError = {
      "Datei baseq3/q3config.cfg kann nicht ge\xF6"
      "ffnet werden."};
  {
    const testing_support::AllocationPlan plan(0, bytes.size());
    Start();
    EXPECT_EQ(Texts(), openError);
    EXPECT_TRUE(LinesText().empty());
    EXPECT_FALSE(backend.closed);

    window->nameField.SetText(
        "N\x1B"
        "7");
    Save();  // the file is read again first, and still cannot be
  }
  EXPECT_EQ(Texts(), openError);
  EXPECT_EQ(game.Read("baseq3/q3config.cfg"), bytes);
  const struct stat after = Stat();
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(game.Names("baseq3"), std::vector<std::string>{"q3config.cfg"});

  // Once it can be read, its lines stay, and the line the failed save kept follows; the file
  // is larger than release 1.32 runs.
  Save({box::kIdYes});
  const std::string line =
      "set name \"N\x1B"
      "7\"\r\n";
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         ui::CommandBufferQuestion((bytes + line + line).size(), 16365),
                         "Name gespeichert!"}));
  EXPECT_TRUE(game.Read("baseq3/q3config.cfg") == bytes + line + line)
      << "the file's lines or the names differ";
}

#endif  // !_WIN32

}  // namespace
