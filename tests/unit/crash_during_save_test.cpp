// A save cut short at any point leaves the configuration file with its old bytes or its new
// bytes, never a mix and never an empty or half-written file. Two ways of cutting it short:
// each system call of the save fails in turn (the calls are wrapped at link time, so this
// file builds into its own test binary), and the saving process is killed at moments
// spread over many saves; a signal that ends the program waits until the save is done. And
// a load that runs out of memory is a failed load, which no save writes over (the allocation
// function is replaced in this binary to fail on demand).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/config_file.h"
#include "files/files.h"
#include "tests/unit/case_name.h"
#include "tests/unit/file_error_printer.h"
#include "tests/unit/form_fixture.h"
#include "tests/unit/game_folder.h"
#include "ui/wording.h"

namespace {

// While armed, the wrapped call with this number (counting from 1) fails with EIO, and its
// name is noted. And a signal to send ourselves in the first wrapped write, once.
struct FaultPlan {
  bool armed = false;
  int failAt = 0;
  int calls = 0;
  int signalInWrite = 0;
  std::string_view failed = {};
};
FaultPlan plan;

// Counts a wrapped call; true when this one is to fail.
bool FailThisCall(const char* name) {
  if (!plan.armed) return false;
  if (++plan.calls != plan.failAt) return false;
  plan.failed = name;
  errno = EIO;
  return true;
}

// While armed, an allocation fails: the one with this number (counting from 1), or any of
// at least this size.
struct AllocationPlan {
  bool armed = false;
  int failAt = 0;
  std::size_t failFromSize = 0;
  int calls = 0;
};
AllocationPlan allocations;

}  // namespace

// The allocation functions of the whole program, the standard library's included. Memory
// comes from malloc and goes back to free, so that the sanitizers see matching pairs; not
// inlined, so that the compiler does not take the pair for a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
  if (allocations.armed && (++allocations.calls == allocations.failAt ||
                            (allocations.failFromSize != 0 && size >= allocations.failFromSize))) {
    throw std::bad_alloc();
  }
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

// The calls the save makes on its way, each replaced by one that may fail.
extern "C" {
int __real_mkostemp(char* pattern, int flags);
int __real_fchmod(int fd, mode_t mode);
ssize_t __real_write(int fd, const void* data, size_t size);
int __real_fsync(int fd);
int __real_close(int fd);
int __real_rename(const char* from, const char* to);
int __real_open(const char* path, int flags, ...);
ssize_t __real_read(int fd, void* data, size_t size);
int __real_ftruncate(int fd, off_t size);
ssize_t __real_flistxattr(int fd, char* names, size_t size);

int __wrap_mkostemp(char* pattern, int flags) {
  return FailThisCall("mkostemp") ? -1 : __real_mkostemp(pattern, flags);
}
int __wrap_fchmod(int fd, mode_t mode) {
  return FailThisCall("fchmod") ? -1 : __real_fchmod(fd, mode);
}
ssize_t __wrap_write(int fd, const void* data, size_t size) {
  if (const int signal = std::exchange(plan.signalInWrite, 0)) ::raise(signal);
  return FailThisCall("write") ? -1 : __real_write(fd, data, size);
}
int __wrap_fsync(int fd) { return FailThisCall("fsync") ? -1 : __real_fsync(fd); }
// A failing close still releases the descriptor, as Linux's does.
int __wrap_close(int fd) {
  const bool fail = FailThisCall("close");
  const int result = __real_close(fd);
  if (!fail) return result;
  errno = EIO;
  return -1;
}
int __wrap_rename(const char* from, const char* to) {
  return FailThisCall("rename") ? -1 : __real_rename(from, to);
}
ssize_t __wrap_read(int fd, void* data, size_t size) {
  return FailThisCall("read") ? -1 : __real_read(fd, data, size);
}
int __wrap_ftruncate(int fd, off_t size) {
  return FailThisCall("ftruncate") ? -1 : __real_ftruncate(fd, size);
}
ssize_t __wrap_flistxattr(int fd, char* names, size_t size) {
  return FailThisCall("flistxattr") ? -1 : __real_flistxattr(fd, names, size);
}
int __wrap_open(const char* path, int flags, ...) {
  mode_t mode = 0;
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
    va_list args;
    va_start(args, flags);
    mode = static_cast<mode_t>(va_arg(args, int));
    va_end(args);
  }
  return FailThisCall("open") ? -1 : __real_open(path, flags, mode);
}
}

namespace {

using testing_support::GameFolder;

constexpr const char* kTarget = "baseq3/q3config.cfg";

// Big enough that the save writes it in several pieces and a kill often lands mid-write.
config::Lines ManyLines(const std::string& value, int count = 60000) {
  config::Lines lines;
  for (int i = 0; i < count; ++i)
    lines.push_back("seta cl_setting" + std::to_string(i) + " " + value);
  return lines;
}

class CrashDuringSave : public ::testing::Test {
 protected:
  explicit CrashDuringSave(int lineCount = 60000) : lineCount_(lineCount) {}
  void SetUp() override { game.Write(kTarget, oldBytes); }

  // Which of the two the file holds, short enough to read in a failure message.
  std::string Held() const {
    const std::string bytes = game.Read(kTarget);
    if (bytes == oldBytes) return "old";
    if (bytes == newBytes) return "new";
    return "neither: " + std::to_string(bytes.size()) + " bytes";
  }

  GameFolder game;
  const int lineCount_;
  const config::Lines oldLines = ManyLines("\"old\"", lineCount_);
  const config::Lines newLines = ManyLines("\"new\"", lineCount_);
  const std::string oldBytes = config::SerializeLines(oldLines);
  const std::string newBytes = config::SerializeLines(newLines);
};

// The two ways a save goes: a file with one name is replaced by a new one; a file with a
// second name is written in place, its old bytes kept in a copy until the new ones are on
// disk. Whichever call fails, both names hold the old bytes or both the new ones, and a failed
// save names that call and the code it gave.
struct Layout {
  const char* name;
  std::vector<std::string> names;  // in baseq3: the file's names
  int lines;  // in place, the save makes a call per 64 KiB copied: fewer lines, fewer rounds
};

class EachFailingCall : public CrashDuringSave, public ::testing::WithParamInterface<Layout> {
 protected:
  EachFailingCall() : CrashDuringSave(GetParam().lines) {}
  void SetUp() override {
    CrashDuringSave::SetUp();
    for (const std::string& name : GetParam().names) {
      if (name != "q3config.cfg") {
        ASSERT_EQ(::link(kTarget, ("baseq3/" + name).c_str()), 0);
      }
    }
  }
  // Old or new, the same through every name.
  std::string HeldByAll() const {
    for (const std::string& name : GetParam().names) {
      if (game.Read("baseq3/" + name) != game.Read(kTarget)) return "names differ: " + name;
    }
    return Held();
  }
};

TEST_P(EachFailingCall, KeepsTheOldBytesAndLeavesNoTemporaryFile) {
  int failedSaves = 0;
  for (int failAt = 1;; ++failAt) {
    ASSERT_LT(failAt, 1000) << "the save never got past its failures";
    plan = {true, failAt, 0};
    const auto error = files::WriteWholeFile(kTarget, newBytes);
    const bool injected = plan.calls >= failAt;
    plan.armed = false;

    if (error) {
      ASSERT_TRUE(injected) << "the save failed on its own: " << ::testing::PrintToString(*error);
      EXPECT_EQ(error->call, plan.failed) << ::testing::PrintToString(*error);
      EXPECT_EQ(error->code, EIO) << ::testing::PrintToString(*error);
      EXPECT_EQ(HeldByAll(), "old") << "call " << failAt << " failed";
      EXPECT_EQ(game.Names("baseq3"), GetParam().names) << "call " << failAt << " failed";
      ++failedSaves;
      continue;
    }
    // A step after the rename may fail unreported (syncing the folder); the new bytes stand.
    EXPECT_EQ(HeldByAll(), "new") << "call " << failAt << " failed";
    EXPECT_EQ(game.Names("baseq3"), GetParam().names);
    if (!injected) break;  // every call of the save has failed once
    game.Write(kTarget, oldBytes);
  }
  EXPECT_GT(failedSaves, 0) << "no call was wrapped: the link options did not take";
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, EachFailingCall,
    ::testing::Values(Layout{"one_name", {"q3config.cfg"}, 60000},
                      Layout{"two_names", {"q3config.cfg", "q3config.cfg.2"}, 6000}),
    CaseName());

TEST_F(CrashDuringSave, KilledAtAnyMomentLeavesOldOrNewBytes) {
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

    EXPECT_NE(Held().rfind("neither", 0), 0u) << "round " << round << ": " << Held();
    // A temporary file the kill left is allowed; it must not be the target.
    for (const std::string& name : game.Names("baseq3")) {
      if (name == "q3config.cfg") continue;
      ++killedMidSave;
      game.Remove("baseq3/" + name);
    }
  }
  EXPECT_GT(killedMidSave, 0) << "no kill landed in the middle of a save";
}

// A signal that ends the program, arriving in the middle of a save, waits until the save is
// done: then it ends the program as it would have, and the file holds the new bytes, with
// no temporary file beside it.
struct SignalCase {
  const char* name;
  int signal;
};

class SignalDuringSave : public CrashDuringSave,
                         public ::testing::WithParamInterface<SignalCase> {};

TEST_P(SignalDuringSave, WaitsUntilTheSaveIsDoneAndThenEndsTheProgram) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    plan.signalInWrite = GetParam().signal;
    (void)files::WriteWholeFile(kTarget, newBytes);
    ::_exit(plan.signalInWrite == 0 ? 0 : 3);  // reached only if the signal was lost
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process was not ended by the signal";
  EXPECT_EQ(WTERMSIG(status), GetParam().signal);
  EXPECT_EQ(Held(), "new");
  EXPECT_EQ(game.Names("baseq3"), std::vector<std::string>{"q3config.cfg"});
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalDuringSave,
                         ::testing::Values(SignalCase{"sigterm", SIGTERM},
                                           SignalCase{"sigint", SIGINT},
                                           SignalCase{"sighup", SIGHUP}),
                         CaseName());

// Lines long enough to be allocated each, few enough to fail every allocation in turn.
class ReadOutOfMemory : public ::testing::Test {
 protected:
  void SetUp() override { game.Write(kTarget, config::SerializeLines(lines)); }
  GameFolder game;
  const config::Lines lines = {"seta cl_allowDownload \"1\"", "seta name \"Player\"",
                               "bind F1 \"vote yes\"", "seta r_customwidth \"1600\""};
};

TEST_F(ReadOutOfMemory, EachFailingAllocationIsAFailedLoadWithNoLines) {
  const std::string path = kTarget;
  for (int failAt = 1;; ++failAt) {
    ASSERT_LT(failAt, 1000000) << "the load never got past its failures";
    allocations = {true, failAt, 0, 0};
    config::LoadResult loaded = config::LoadFile(path);
    const bool injected = allocations.calls >= failAt;
    allocations.armed = false;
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
  const std::string bytes = config::SerializeLines(ManyLines("\"old\""));
};

TEST_F(ReadOutOfMemoryInTheForm, ShowsTheOpenErrorAndNoSaveWritesOverTheFile) {
  const struct stat before = Stat();
  const std::vector<std::string> openError = {
      "Datei baseq3/q3config.cfg kann nicht ge\xF6"
      "ffnet werden."};
  allocations = {true, 0, bytes.size(), 0};
  Start();
  EXPECT_EQ(Texts(), openError);
  EXPECT_TRUE(Form1->ListBox1.Items().empty());
  EXPECT_FALSE(backend.closed);

  Form1->Edit1.SetText(
      "N\x1B"
      "7");
  Save();  // the file is read again first, and still cannot be
  allocations.armed = false;
  EXPECT_EQ(Texts(), openError);
  EXPECT_EQ(game.Read(kTarget), bytes);
  const struct stat after = Stat();
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(game.Names("baseq3"), std::vector<std::string>{"q3config.cfg"});

  Save();  // once it can be read, its lines stay, and the line the failed save kept follows
  EXPECT_EQ(Texts(), std::vector<std::string>{"Name gespeichert!"});
  const std::string line =
      "set name \"N\x1B"
      "7\"\r\n";
  EXPECT_TRUE(game.Read(kTarget) == bytes + line + line) << "the file's lines or the names differ";
}

}  // namespace
