// A save cut short at any point leaves the configuration file with its old bytes or its new
// bytes, never a mix and never an empty or half-written file, at the latest once the file is
// next opened: that puts back the old bytes of a write in place that was killed. Three ways of
// cutting a save short: each system call of the save fails in turn, the saving process is
// killed at each of them in turn (the calls are wrapped at link time, wrapped_calls.h), and it
// is killed at moments spread over many saves; a signal that ends the program waits until the
// save is done. And a load that runs out of memory is a failed load, which no save writes
// over.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/save/config_file.h"
#include "files/files.h"
#include "tests/unit/case_name.h"
#include "tests/unit/file_error_printer.h"
#include "tests/unit/form_fixture.h"
#include "tests/unit/game_folder.h"
#include "tests/unit/wrapped_calls.h"
#include "ui/wording.h"

namespace {

using testing_support::CallAction;
using testing_support::GameFolder;

constexpr const char* kTarget = "baseq3/q3config.cfg";
// In the fake home: where a write in place keeps its copy.
constexpr const char* kStateFolder = ".local/state/tagsmith";

// A kept copy of a write in place (or, with `kind` "-", its temporary file too) lies in the
// state folder (HOME is the fake home).
bool KeptCopyInPlace(std::string_view kind = "-old") {
  const std::string folder = std::string(std::getenv("HOME")) + "/" + kStateFolder;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".tagsmith" + std::string(kind)) != std::string::npos) return true;
  }
  return false;
}

// Counts the wrapped calls while it lives, and does to the one with this number (counting
// from 1) what it is told: fails it, or kills the process there.
class CallPlan {
 public:
  CallPlan(int at, CallAction action) : at_(at) {
    testing_support::beforeCall = [this, action](std::string_view call) {
      if (++calls_ != at_) return CallAction::Run;
      hit_ = call;
      return action;
    };
  }
  CallPlan(const CallPlan&) = delete;
  CallPlan& operator=(const CallPlan&) = delete;
  ~CallPlan() { testing_support::beforeCall = nullptr; }
  // The call with the number was made, and its name.
  bool reached() const { return calls_ >= at_; }
  std::string_view hit() const { return hit_; }

 private:
  int at_;
  int calls_ = 0;
  std::string_view hit_;
};

// Big enough that the save writes it in several pieces and a kill often lands mid-write.
std::string ManyLines(const std::string& value, int count = 60000) {
  std::string bytes;
  for (int i = 0; i < count; ++i)
    bytes += "seta cl_setting" + std::to_string(i) + " " + value + "\r\n";
  return bytes;
}

// Opens the file as the program does when it starts, which puts back what a killed save left.
void StartAgain() { (void)config::LoadFile(kTarget); }

// Nothing a killed save made is left in the state folder once the program started again (a
// kept copy) and opened the file to save (the copy's temporary file, which a load leaves).
void ExpectStateFolderClean(const std::string& where) {
  EXPECT_FALSE(KeptCopyInPlace()) << where;
  (void)files::OpenFile(kTarget, files::Purpose::Save);
  EXPECT_FALSE(KeptCopyInPlace("-")) << where;
}

// The two ways a save goes: a file with one name is replaced by a new one; a file with a
// second name is written in place, its old bytes kept in a copy until the new ones are on
// disk.
struct Layout {
  const char* name;
  std::vector<std::string> names;  // in baseq3: the file's names
  int lines;         // in place, the save makes a call per 64 KiB copied: fewer lines, fewer rounds
  int newLines = 0;  // of the new bytes, where fewer than the old ones (the write cuts the file)
};

class CrashDuringSave : public ::testing::TestWithParam<Layout> {
 protected:
  void SetUp() override {
    game.Write(kTarget, oldBytes);
    for (const std::string& name : GetParam().names) {
      if (name != "q3config.cfg") {
        ASSERT_EQ(::link(kTarget, ("baseq3/" + name).c_str()), 0);
      }
    }
  }

  // Which of the two the file holds, the same through every name, short enough to read in a
  // failure message.
  std::string Held() const {
    const std::string bytes = game.Read(kTarget);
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

INSTANTIATE_TEST_SUITE_P(
    Layouts, CrashDuringSave,
    ::testing::Values(Layout{"one_name", {"q3config.cfg"}, 60000},
                      Layout{"two_names", {"q3config.cfg", "q3config.cfg.2"}, 6000},
                      Layout{"two_names_shorter", {"q3config.cfg", "q3config.cfg.2"}, 6000, 2000}),
    CaseName());

// Whichever call fails, the file holds the old bytes or the new ones once it is opened again,
// and a failed save names that call and the code it gave.
TEST_P(CrashDuringSave, EachFailingCallKeepsTheOldBytesAndLeavesNoSideFile) {
  int failedSaves = 0;
  for (int failAt = 1;; ++failAt) {
    ASSERT_LT(failAt, 1000) << "the save never got past its failures";
    std::optional<files::FileError> error;
    bool injected = false;
    {
      const CallPlan plan(failAt, CallAction::Fail);
      error = files::WriteWholeFile(kTarget, newBytes);
      injected = plan.reached();
      if (error) {
        ASSERT_TRUE(injected) << "the save failed on its own: " << ::testing::PrintToString(*error);
        EXPECT_EQ(error->call, plan.hit()) << ::testing::PrintToString(*error);
        EXPECT_EQ(error->code, EIO) << ::testing::PrintToString(*error);
      }
    }
    StartAgain();
    const std::string held = Held();
    EXPECT_EQ(game.Names("baseq3"), GetParam().names) << "call " << failAt << " failed";
    if (error) {
      EXPECT_EQ(held, "old") << "call " << failAt << " failed";
      ++failedSaves;
      continue;
    }
    // A step after the new bytes stand may fail unreported (syncing the folder).
    EXPECT_EQ(held, "new") << "call " << failAt << " failed";
    if (!injected) break;  // every call of the save has failed once
    game.Write(kTarget, oldBytes);
  }
  EXPECT_GT(failedSaves, 0) << "no call was wrapped: the link options did not take";
}

// The process killed at each call in turn (in the middle of a write, half of its bytes
// written), and the program started again: the old bytes or the new, whole, through every
// name, and nothing beside them.
TEST_P(CrashDuringSave, KilledAtEachCallLeavesOldOrNewBytesOnceStartedAgain) {
  int kills = 0;
  for (int killAt = 1;; ++killAt) {
    ASSERT_LT(killAt, 1000) << "the save never ended";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const CallPlan plan(killAt, CallAction::Kill);
      (void)files::WriteWholeFile(kTarget, newBytes);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0));

    StartAgain();
    const std::string held = Held();
    EXPECT_TRUE(held == "old" || held == "new") << "killed at call " << killAt << ": " << held;
    EXPECT_EQ(game.Names("baseq3"), GetParam().names) << "killed at call " << killAt;
    ExpectStateFolderClean("killed at call " + std::to_string(killAt));
    if (!killed) {
      EXPECT_EQ(held, "new");
      break;
    }
    ++kills;
    game.Write(kTarget, oldBytes);
  }
  EXPECT_GT(kills, 5) << "no call was wrapped: the link options did not take";
}

// A power cut at each call in turn, and one right after the save: what was not synced is
// lost (everything, or all but the bytes written into the file itself, which the disk may
// have written back on its own). Once started again, the file holds its old bytes or its
// new ones, and the new ones where the save had said it was done: no sync of the file, of a
// copy or of a folder can be left out.
TEST_P(CrashDuringSave, PowerCutAtEachCallLosesOnlyWhatASyncDidNotKeep) {
  using testing_support::CrashLoss;
  for (const CrashLoss loss : {CrashLoss::Everything, CrashLoss::AllButOlderFilesBytes}) {
    int cuts = 0;
    for (int cutAt = 1;; ++cutAt) {
      ASSERT_LT(cutAt, 1000) << "the save never ended";
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        testing_support::RecordUnsynced(loss);
        int calls = 0;
        testing_support::beforeCall = [&](std::string_view) {
          if (++calls == cutAt) {
            testing_support::Crash();
            ::raise(SIGKILL);
          }
          return CallAction::Run;
        };
        const bool saved = !files::WriteWholeFile(kTarget, newBytes);
        testing_support::beforeCall = nullptr;
        testing_support::Crash();
        ::_exit(saved ? 0 : 1);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      const bool cut = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
      ASSERT_TRUE(cut || WIFEXITED(status));
      const std::string where =
          (loss == CrashLoss::Everything ? "losing all, " : "losing all but the file's bytes, ") +
          std::string("cut at call ") + std::to_string(cutAt);

      StartAgain();
      const std::string held = Held();
      if (!cut && WEXITSTATUS(status) == 0) {
        EXPECT_EQ(held, "new") << where << ", after the save said it was done";
      } else {
        EXPECT_TRUE(held == "old" || held == "new") << where << ": " << held;
      }
      EXPECT_EQ(game.Names("baseq3"), GetParam().names) << where;
      ExpectStateFolderClean(where);
      if (!cut) break;
      ++cuts;
      game.Write(kTarget, oldBytes);
    }
    EXPECT_GT(cuts, 5) << "no call was wrapped: the link options did not take";
  }
}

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

    if (game.Names("baseq3") != GetParam().names || KeptCopyInPlace("-")) ++killedMidSave;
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
  game.Write(kTarget, oldBytes);
  ASSERT_EQ(::link(kTarget, "baseq3/q3config.cfg.2"), 0);
  // Saved once before: this process keeps its state folder open, and the child must not share
  // that descriptor's lock.
  ASSERT_FALSE(files::WriteWholeFile(kTarget, oldBytes));

  int paused[2];
  ASSERT_EQ(::pipe(paused), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Stops at its first write into the file itself, when the kept copy is in place.
    testing_support::beforeCall = [&](std::string_view call) {
      if (call == "pwrite" && KeptCopyInPlace()) {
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
  ASSERT_TRUE(KeptCopyInPlace()) << "no kept copy in the state folder";

  // A load reads what is there and leaves the live save's copy alone; a save waits and says so.
  ASSERT_FALSE(read.error);
  EXPECT_FALSE(read.undidInterruptedSave);
  EXPECT_EQ(read.parsed.lines.Text(), oldBytes);
  EXPECT_EQ(namesAfter, during);
  EXPECT_EQ(game.Read(kTarget), oldBytes);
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

// What the player meets: a write in place killed midway, the file mixed, is undone when the
// program next starts, and, if another window was killed while it wrote, before the next save;
// each time a message says so.
class KilledInPlaceSave : public testing_support::FormTest {
 protected:
  void SetUp() override {
    game.Write(kTarget, oldBytes);
    ASSERT_EQ(::link(kTarget, "baseq3/q3config.cfg.2"), 0);
  }
  // A save in another process, killed in the middle of its write into the file.
  void KillASaveMidway() {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      testing_support::beforeCall = [&](std::string_view call) {
        return call == "pwrite" && KeptCopyInPlace() ? CallAction::Kill : CallAction::Run;
      };
      (void)files::WriteWholeFile(kTarget, ManyLines("\"new\"", 2000));
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_NE(game.Read(kTarget), oldBytes) << "the kill left the file as it was";
  }
  const std::string oldBytes = ManyLines("\"old\"", 2000);
  const std::string kUndone = std::string(msg::kInterruptedSaveUndone);
};

TEST_F(KilledInPlaceSave, IsUndoneAtTheNextStartAndBeforeTheNextSave) {
  KillASaveMidway();
  Start();
  EXPECT_EQ(Texts(), std::vector<std::string>{kUndone});
  EXPECT_EQ(LinesText(), oldBytes);
  EXPECT_EQ(game.Read(kTarget), oldBytes);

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
  EXPECT_EQ(game.Read(kTarget), saved);
  EXPECT_EQ(game.Read("baseq3/q3config.cfg.2"), saved);
  EXPECT_EQ(game.Names("baseq3"), (std::vector<std::string>{"q3config.cfg", "q3config.cfg.2"}));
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
  game.Write(kTarget, "seta a 1\r\n");
  Start();
  window->nameField.SetText(
      "N\x1B"
      "7");
  testing_support::beforeCall = [](std::string_view call) {
    return call == "renameat2" ? CallAction::RunThenFail : CallAction::Run;
  };
  Save();
  testing_support::beforeCall = nullptr;
  EXPECT_EQ(Texts(),
            std::vector<std::string>{"Datei baseq3/q3config.cfg kann nicht erstellt werden."});
  ASSERT_EQ(game.Read(kTarget), "seta a 1\r\n" + kLine) << "the rename did not happen";

  const std::string landed = game.Read(kTarget);
  game.Remove(kTarget);
  Save();  // no file: the line waits as well
  EXPECT_EQ(Texts(), std::vector<std::string>{std::string(msg::kNoTargetFile)});
  game.Write(kTarget, landed);
  Save();
  EXPECT_EQ(Texts(), std::vector<std::string>{std::string(msg::kNameSaved)});
  EXPECT_EQ(game.Read(kTarget), "seta a 1\r\n" + kLine + kLine + kLine);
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
  game.Write(kTarget, ManyLines("\"old\"", 2000));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(GetParam().signal, SIG_DFL);
    bool raised = false;
    testing_support::beforeCall = [&](std::string_view call) {
      if (call == "pwrite" && !raised) {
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
  EXPECT_EQ(game.Read(kTarget), newBytes);
  EXPECT_EQ(game.Names("baseq3"), std::vector<std::string>{"q3config.cfg"});
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalDuringSave, ::testing::ValuesIn(EndingSignals()),
                         CaseName());

// While set up, an allocation fails: the one with this number (counting from 1), or any of
// at least this size.
class AllocationPlan {
 public:
  AllocationPlan(int failAt, std::size_t failFromSize) {
    testing_support::mayAllocate = [this, failAt, failFromSize](std::size_t size) {
      return ++calls_ != failAt && (failFromSize == 0 || size < failFromSize);
    };
  }
  AllocationPlan(const AllocationPlan&) = delete;
  AllocationPlan& operator=(const AllocationPlan&) = delete;
  ~AllocationPlan() { testing_support::mayAllocate = nullptr; }
  int calls() const { return calls_; }

 private:
  int calls_ = 0;
};

// Lines long enough to be allocated each, few enough to fail every allocation in turn.
class ReadOutOfMemory : public ::testing::Test {
 protected:
  void SetUp() override { game.Write(kTarget, lines.Text()); }
  GameFolder game;
  const config::Lines lines = {"seta cl_allowDownload \"1\"", "seta name \"Player\"",
                               "bind F1 \"vote yes\"", "seta r_customwidth \"1600\""};
};

TEST_F(ReadOutOfMemory, EachFailingAllocationIsAFailedLoadWithNoLines) {
  const std::string path = kTarget;
  for (int failAt = 1;; ++failAt) {
    ASSERT_LT(failAt, 1000000) << "the load never got past its failures";
    config::LoadResult loaded;
    bool injected = false;
    {
      const AllocationPlan plan(failAt, 0);
      loaded = config::LoadFile(path);
      injected = plan.calls() >= failAt;
    }
    if (!injected) {
      ASSERT_FALSE(loaded.error) << ::testing::PrintToString(*loaded.error);
      EXPECT_EQ(loaded.parsed.lines, lines);
      EXPECT_GT(failAt, 2) << "no allocation was counted: the replacement did not take";
      break;
    }
    ASSERT_TRUE(loaded.error) << "allocation " << failAt << " failed unnoticed";
    EXPECT_EQ(ui::FileErrorText(*loaded.error),
              "Datei baseq3/q3config.cfg kann nicht ge\xF6"
              "ffnet werden")
        << "allocation " << failAt;
    EXPECT_TRUE(loaded.parsed.lines.empty()) << "allocation " << failAt;
    if (HasFailure()) break;  // one report, not one per allocation
  }
}

// What the user meets: the file too large for the memory at hand, as a sparse file of a
// terabyte or a 500 MB file for the 32-bit program would be.
class ReadOutOfMemoryInTheForm : public testing_support::FormTest {
 protected:
  void SetUp() override { game.Write(kTarget, bytes); }
  struct stat Stat() const {
    struct stat st {};
    EXPECT_EQ(::stat(kTarget, &st), 0);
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
    const AllocationPlan plan(0, bytes.size());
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
  EXPECT_EQ(game.Read(kTarget), bytes);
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
  EXPECT_TRUE(game.Read(kTarget) == bytes + line + line) << "the file's lines or the names differ";
}

}  // namespace
