// A save while the game that reads the file runs: the game writes its whole configuration
// anew from memory and drops the name, so the save asks first. The maintained engine tells by
// its pid file in the state folder that belongs to the file; the engines without one by their
// processes on Linux (fake ones, game_folder.h) and their windows on Windows. "~/" is the fake
// home (form_fixture.h).
#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#endif

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/unit/case_name.h"
#include "tests/unit/form_fixture.h"

namespace {

using namespace testing_support;

#if defined(_WIN32)
// MinGW's std::filesystem::resize_file stops at 2 GiB.
bool Extend(const std::filesystem::path& file, std::uintmax_t size) {
  const HANDLE handle = ::CreateFileA(file.string().c_str(), GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER end{};
  end.QuadPart = static_cast<LONGLONG>(size);
  const bool done = ::SetFilePointerEx(handle, end, nullptr, FILE_BEGIN) && ::SetEndOfFile(handle);
  ::CloseHandle(handle);
  return done;
}
#else
bool Extend(const std::filesystem::path& file, std::uintmax_t size) {
  return ::truncate(file.c_str(), static_cast<off_t>(size)) == 0;
}
#endif

constexpr std::string_view kConfig = "seta r_mode \"4\"\r\n";
constexpr std::string_view kLine = "set name \"N7\"\r\n";

// In what a pid file holds, this stands for the id of a live process of the maintained engine
// (game_folder.h).
constexpr std::string_view kEngineId = "$ID";
#if !defined(_WIN32)
// A process of the player's that runs another program, a zombie of the engine, and the
// engine of another user.
constexpr std::string_view kUnrelatedId = "4243";
constexpr std::string_view kZombieId = "4244";
constexpr std::string_view kOtherUsersId = "4245";
constexpr std::string_view kEngineExecutable = "/usr/lib/ioquake3/ioquake3";
#endif

struct PidCase {
  const char* name;
  const char* config;                         // where the configuration file lies
  const char* pidFile;                        // null: none is made
  std::string text = std::string(kEngineId);  // what it holds
  // Blanks before the text up to this size; or, where below the text, the text and then
  // nothing up to this size (a sparse file: the system makes it at once).
  std::uintmax_t size = 0;
  bool folder = false;              // a folder of that name instead
  const char* stateHome = nullptr;  // XDG_STATE_HOME, below the home
  bool asks = true;
};

// Saves "N7" (it ends in 7: no question about the white code) onto the file at `config`: where
// the game runs, a No to the question writes and keeps nothing, and a Yes saves as ever.
class SaveWhileRunning : public FormTest {
 protected:
  void ExpectSave(std::string_view config, bool asks) {
    window->nameField.SetText("N7");
    if (!asks) {
      Save();
      EXPECT_EQ(Texts(), std::vector<std::string>{std::string(msg::kNameSaved)});
      EXPECT_EQ(ReadAt(config), std::string(kConfig) + std::string(kLine));
      return;
    }
    Save({box::kIdNo});
    ASSERT_EQ(Texts(), std::vector<std::string>{std::string(msg::kGameRunningQuestion)});
    EXPECT_EQ(backend.dialogs[0].caption, msg::kQuestionCaption);
    EXPECT_EQ(backend.dialogs[0].flags, box::kIconWarning | box::kYesNo | box::kDefaultButton2);
    EXPECT_EQ(ReadAt(config), kConfig);
    EXPECT_EQ(LinesText(), "seta r_mode \"4\"\r\n");
    Save({box::kIdYes});
    EXPECT_EQ(Texts(), (std::vector<std::string>{std::string(msg::kGameRunningQuestion),
                                                 std::string(msg::kNameSaved)}));
    EXPECT_EQ(ReadAt(config), std::string(kConfig) + std::string(kLine));
  }
};

class RunningGame : public SaveWhileRunning, public ::testing::WithParamInterface<PidCase> {
 protected:
  void SetUp() override {
    const PidCase& c = GetParam();
    WriteAt(c.config, kConfig);
    if (c.stateHome != nullptr) game.home().Point("XDG_STATE_HOME", c.stateHome);
    if (c.pidFile != nullptr && c.folder) {
      std::string_view path = c.pidFile;
      const TemporaryFolder& folder = FolderOf(path);
      folder.MakeDirectory(path);
    } else if (c.pidFile != nullptr) {
      std::string text = c.text;
      Replace(text, kEngineId, LiveEngineId(game));
#if !defined(_WIN32)
      game.processes().Add({.id = kUnrelatedId, .exe = "/usr/bin/sleep"});
      game.processes().Add({.id = kZombieId, .state = "Z (zombie)", .exe = kEngineExecutable});
      game.processes().Add({.id = kOtherUsersId, .uid = 1001, .exe = kEngineExecutable});
#endif
      if (c.size > text.size() && c.size < 1000) text.insert(0, c.size - text.size(), ' ');
      WriteAt(c.pidFile, text);
      if (c.size >= 1000) {
        ASSERT_TRUE(Extend(PathOf(c.pidFile), c.size));
      }
    }
    Start();
  }

 private:
  static void Replace(std::string& text, std::string_view mark, unsigned long id) {
    if (const std::size_t at = text.find(mark); at != std::string::npos) {
      text.replace(at, mark.size(), std::to_string(id));
    }
  }
};

TEST_P(RunningGame, AsksBeforeWritingWhileTheGameRuns) {
  ExpectSave(GetParam().config, GetParam().asks);
}

INSTANTIATE_TEST_SUITE_P(PidFiles, RunningGame,
                         ::testing::Values(
                             // Where the pid file is looked for: the state folder of the file's
                             // home and game folder, and no other.
                             PidCase{.name = "LiveInTheStartFolder",
                                     .config = "baseq3/q3config.cfg",
                                     .pidFile = "baseq3/ioq3.pid"},
                             PidCase{.name = "LiveInTheDemosFolder",
                                     .config = "demoq3/q3config.cfg",
                                     .pidFile = "demoq3/ioq3.pid"},
                             PidCase{.name = "LiveInTheOtherGameFolder",
                                     .config = "demoq3/q3config.cfg",
                                     .pidFile = "baseq3/ioq3.pid",
                                     .asks = false},
                             PidCase{.name = "LiveInTheHome",
                                     .config = HOME_GAME "/baseq3/q3config.cfg",
                                     .pidFile = HOME_GAME "/baseq3/ioq3.pid"},
                             PidCase{.name = "LiveInTheStartFolderForTheHomesFile",
                                     .config = HOME_GAME "/baseq3/q3config.cfg",
                                     .pidFile = "baseq3/ioq3.pid",
                                     .asks = false},
                             // What the file holds: only the id of a live process counts.
                             PidCase{.name = "LiveBetweenBlanks",
                                     .config = "baseq3/q3config.cfg",
                                     .pidFile = "baseq3/ioq3.pid",
                                     .text = " $ID\r\n"},
                             PidCase{.name = "DeadProcess",
                                     .config = "baseq3/q3config.cfg",
                                     .pidFile = "baseq3/ioq3.pid",
                                     .text = "2147483647",
                                     .asks = false},
                             // 2^32 + 1: what a 32-bit count would wrap to 1.
                             PidCase{.name = "BeyondAnyProcessId",
                                     .config = "baseq3/q3config.cfg",
                                     .pidFile = "baseq3/ioq3.pid",
                                     .text = "4294967297",
                                     .asks = false},
                             PidCase{.name = "Garbage",
                                     .config = "baseq3/q3config.cfg",
                                     .pidFile = "baseq3/ioq3.pid",
                                     .text = "$IDx",
                                     .asks = false},
                             PidCase{.name = "Empty",
                                     .config = "baseq3/q3config.cfg",
                                     .pidFile = "baseq3/ioq3.pid",
                                     .text = "",
                                     .asks = false},
                             // To kill() 0 and -1 name process groups, which always "live".
                             PidCase{.name = "Zero",
                                     .config = "baseq3/q3config.cfg",
                                     .pidFile = "baseq3/ioq3.pid",
                                     .text = "0",
                                     .asks = false},
                             PidCase{.name = "Negative",
                                     .config = "baseq3/q3config.cfg",
                                     .pidFile = "baseq3/ioq3.pid",
                                     .text = "-1",
                                     .asks = false},
                             // A pid file longer than an id and a line end is not the game's:
                             // the id at its start does not count, and a huge one is not read.
                             PidCase{.name = "TwelveBytes",
                                     .config = "baseq3/q3config.cfg",
                                     .pidFile = "baseq3/ioq3.pid",
                                     .text = "$ID\r\n",
                                     .size = 12},
                             PidCase{.name = "ThirteenBytes",
                                     .config = "baseq3/q3config.cfg",
                                     .pidFile = "baseq3/ioq3.pid",
                                     .text = "$ID\r\n",
                                     .size = 13,
                                     .asks = false},
                             PidCase{.name = "HundredGigabytes",
                                     .config = "baseq3/q3config.cfg",
                                     .pidFile = "baseq3/ioq3.pid",
                                     .text = "$ID\n",
                                     .size = std::uintmax_t{100} << 30,
                                     .asks = false},
                             PidCase{.name = "Unreadable",
                                     .config = "baseq3/q3config.cfg",
                                     .pidFile = "baseq3/ioq3.pid",
                                     .folder = true,
                                     .asks = false},
                             PidCase{.name = "NoPidFile",
                                     .config = "baseq3/q3config.cfg",
                                     .pidFile = nullptr,
                                     .asks = false}),
                         CaseName());

#if !defined(_WIN32)
// A live process that a stale file happens to name is no game unless it is the player's and
// runs the engine; nor is a zombie.
INSTANTIATE_TEST_SUITE_P(StalePidFiles, RunningGame,
                         ::testing::Values(PidCase{.name = "UnrelatedProcess",
                                                   .config = "baseq3/q3config.cfg",
                                                   .pidFile = "baseq3/ioq3.pid",
                                                   .text = std::string(kUnrelatedId),
                                                   .asks = false},
                                           PidCase{.name = "Zombie",
                                                   .config = "baseq3/q3config.cfg",
                                                   .pidFile = "baseq3/ioq3.pid",
                                                   .text = std::string(kZombieId),
                                                   .asks = false},
                                           PidCase{.name = "AnotherUsersEngine",
                                                   .config = "baseq3/q3config.cfg",
                                                   .pidFile = "baseq3/ioq3.pid",
                                                   .text = std::string(kOtherUsersId),
                                                   .asks = false}),
                         CaseName());
#endif

#if !defined(_WIN32)
// The maintained engine's XDG layout keeps its state apart from its configuration.
INSTANTIATE_TEST_SUITE_P(
    XdgPidFiles, RunningGame,
    ::testing::Values(PidCase{.name = "LiveInTheDefaultStateFolder",
                              .config = "~/.config/Quake3/baseq3/q3config.cfg",
                              .pidFile = "~/.local/state/Quake3/baseq3/ioq3.pid"},
                      PidCase{.name = "LiveInXdgStateHome",
                              .config = "~/.config/Quake3/baseq3/q3config.cfg",
                              .pidFile = "~/state/Quake3/baseq3/ioq3.pid",
                              .stateHome = "state"},
                      PidCase{.name = "LiveInTheDefaultWhileXdgStateHomeIsSet",
                              .config = "~/.config/Quake3/baseq3/q3config.cfg",
                              .pidFile = "~/.local/state/Quake3/baseq3/ioq3.pid",
                              .stateHome = "state",
                              .asks = false},
                      PidCase{.name = "LiveInQ3aWhileTheXdgHomeIsUsed",
                              .config = "~/.config/Quake3/baseq3/q3config.cfg",
                              .pidFile = "~/.q3a/baseq3/ioq3.pid",
                              .asks = false}),
    CaseName());

// The engines that keep no pid file: a process of the player's running one of their
// executables, for the files of the places they read (the start folder and ~/.q3a, not the
// maintained engine's XDG home).
struct ProcessCase {
  const char* name;
  const char* executable;
  const char* config;
  bool asks;
};

class EngineProcess : public SaveWhileRunning, public ::testing::WithParamInterface<ProcessCase> {
 protected:
  void SetUp() override {
    const std::string executable = "/opt/game/" + std::string(GetParam().executable);
    game.processes().Add({.id = "5000", .exe = executable});
    WriteAt(GetParam().config, kConfig);
    Start();
  }
};

TEST_P(EngineProcess, AsksForTheFilesItReads) { ExpectSave(GetParam().config, GetParam().asks); }

INSTANTIATE_TEST_SUITE_P(
    Engines, EngineProcess,
    ::testing::Values(
        ProcessCase{"Release132InTheStartFolder", "quake3.x86", "baseq3/q3config.cfg", true},
        ProcessCase{"Release132SmpInQ3a", "quake3-smp.x86", "~/.q3a/baseq3/q3config.cfg", true},
        ProcessCase{"Quake3eInQ3a", "quake3e.x64", "~/.q3a/baseq3/q3config.cfg", true},
        ProcessCase{"Quake3eCMakeBuild", "quake3e.x86_64", "demoq3/q3config.cfg", true},
        ProcessCase{"Cnq3InTheStartFolder", "cnq3-x64", "baseq3/q3config.cfg", true},
        ProcessCase{"Release132ForTheXdgHome", "quake3.x86", "~/.config/Quake3/baseq3/q3config.cfg",
                    false},
        ProcessCase{"AnotherProgram", "quake3", "baseq3/q3config.cfg", false}),
    CaseName());

TEST_F(SaveWhileRunning, UnreadablePidFileIsNoGame) {
  game.Write(kBaseq3, kConfig);
  game.processes().Add({.id = "4242", .exe = kEngineExecutable});
  game.Write("baseq3/ioq3.pid", "4242");
  game.MakeUnreadable("baseq3/ioq3.pid");
  Start();
  ExpectSave(kBaseq3, false);
}
#endif

#if defined(_WIN32)
// The engines that keep no pid file on Windows tell by a top-level window: release 1.32's
// (its class, which Quake3e's official build keeps) and CNQ3's for a file of the start folder,
// which is where they read their own; the maintained engine's, made by SDL, for its home.
struct WindowCase {
  const char* name;
  const char* windowClass;
  const char* title;
  const char* config;
  bool asks;
};

class EngineWindow : public SaveWhileRunning, public ::testing::WithParamInterface<WindowCase> {
 protected:
  void SetUp() override {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = ::DefWindowProcA;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = GetParam().windowClass;
    ::RegisterClassA(&windowClass);
    window_ = ::CreateWindowA(GetParam().windowClass, GetParam().title, WS_OVERLAPPEDWINDOW, 0, 0,
                              64, 48, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (window_ == nullptr) {
      // Wine makes no window without a display; the build's ctest runs this once with one.
      if (std::getenv("TAGSMITH_EXPECT_DISPLAY") != nullptr) FAIL() << "no window was made";
      GTEST_SKIP() << "no window can be made here (Wine without a display)";
    }
    WriteAt(GetParam().config, kConfig);
    Start();
  }
  void TearDown() override {
    if (window_ != nullptr) ::DestroyWindow(window_);
    ::UnregisterClassA(GetParam().windowClass, ::GetModuleHandleA(nullptr));
  }

 private:
  HWND window_ = nullptr;
};

TEST_P(EngineWindow, AsksForTheFilesItReads) { ExpectSave(GetParam().config, GetParam().asks); }

INSTANTIATE_TEST_SUITE_P(
    Files, EngineWindow,
    ::testing::Values(
        WindowCase{"Release132InTheStartFolder", "Quake 3: Arena", "Quake 3: Arena",
                   "baseq3/q3config.cfg", true},
        WindowCase{"Release132InTheHome", "Quake 3: Arena", "Quake 3: Arena",
                   HOME_GAME "/baseq3/q3config.cfg", false},
        WindowCase{"Cnq3InTheStartFolder", "CNQ3", "CNQ3", "baseq3/q3config.cfg", true},
        WindowCase{"Cnq3InTheHome", "CNQ3", "CNQ3", HOME_GAME "/baseq3/q3config.cfg", false},
        WindowCase{"MaintainedEngineInTheHome", "SDL_app", "ioquake3",
                   HOME_GAME "/baseq3/q3config.cfg", true},
        WindowCase{"MaintainedEngineInTheStartFolder", "SDL_app", "ioquake3", "baseq3/q3config.cfg",
                   false},
        WindowCase{"OtherSdlProgramInTheHome", "SDL_app", "Other game",
                   HOME_GAME "/baseq3/q3config.cfg", false}),
    CaseName());
#endif

}  // namespace
