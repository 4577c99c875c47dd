// The player's processes and the sandbox's instances as the running check reads them, from
// fake /proc and runtime folders that the system's calls name (game_folder.h).
#include "config/game/process_table.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)

#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "tests/unit/case_name.h"
#include "tests/unit/game_folder.h"

namespace {

using Entry = testing_support::FakeProcesses::Entry;
using testing_support::FakeProcesses;

// Compared with the last component of the executable's path, and as a whole: "quake3.x86.sh" does
// not match, nor does a folder called quake3.x86.
constexpr std::array<std::string_view, 2> kEngines = {"quake3.x86", "cnq3-x64"};

struct ProcessCase {
  const char* name;
  // Cases set just the fields they are about. An entry with nothing but an id must count, so the
  // defaults of Entry describe a live engine of the player's.
  Entry entry;
  bool counts;
};

class OwnProcess : public ::testing::TestWithParam<ProcessCase> {};

TEST_P(OwnProcess, CountsOnlyTheEnginesOfThePlayersThatLive) {
  const FakeProcesses system;
  system.Add(GetParam().entry);
  system.Write("proc/self/status", "State:\tR (running)\nUid:\t1000\n");  // not an id: passed over
  EXPECT_EQ(config::processes::AnyOwnProcessNamed(kEngines), GetParam().counts);
  // The lookup by id needs the right process as well as a live engine: in the case "Running" the
  // engine has id 17, so the search by name finds it while 4242 is not alive.
  EXPECT_EQ(config::processes::ProcessLives(4242, kEngines),
            GetParam().counts && GetParam().entry.id == "4242");
}

// Linux appends " (deleted)" to the target of /proc/<id>/exe once the file is unlinked, as when a
// package is updated during a game; the name must still match without that suffix.
INSTANTIATE_TEST_SUITE_P(
    Entries, OwnProcess,
    ::testing::Values(
        ProcessCase{"Engine", {.id = "4242"}, true},
        ProcessCase{"OtherEngine", {.id = "4242", .exe = "/usr/games/cnq3-x64"}, true},
        ProcessCase{"Running", {.id = "17", .state = "R (running)"}, true},
        ProcessCase{"ExecutableRemovedSinceItStarted",
                    {.id = "4242", .exe = "/opt/quake3/quake3.x86 (deleted)"},
                    true},
        ProcessCase{"AnotherUsers", {.id = "4242", .uid = 1001}, false},
        ProcessCase{"Zombie", {.id = "4242", .state = "Z (zombie)"}, false},
        ProcessCase{"Dead", {.id = "4242", .state = "X (dead)"}, false},
        ProcessCase{"OtherProgram", {.id = "4242", .exe = "/usr/bin/quake3.x86.sh"}, false},
        ProcessCase{"NameInTheFolderOnly", {.id = "4242", .exe = "/quake3.x86/sleep"}, false},
        ProcessCase{"ExecutableNotToBeRead", {.id = "4242", .exe = ""}, false}),
    CaseName());

// An instance of the sandboxed package: its info names the package in [Application], and its
// pid file the player's live process that holds the sandbox.
struct InstanceCase {
  const char* name;
  std::string info;
  std::string pid;  // empty: no pid file
  bool runs;
};

class SandboxInstance : public ::testing::TestWithParam<InstanceCase> {};

TEST_P(SandboxInstance, RunsWhileItsProcessLives) {
  const FakeProcesses system;
  // The holder of the sandbox runs bwrap, which is not in kEngines: an instance is judged by its
  // package and its pid, not by the executable's name.
  system.Add({.id = "300", .exe = "/usr/bin/bwrap"});
  system.Add({.id = "301", .state = "Z (zombie)", .exe = "/usr/bin/bwrap"});
  // Present in every case, with a live pid: an info file and a pid file count only together, from
  // the same instance folder. Otherwise "StaleProcess" would find 300 here and come out true.
  system.Write("run/.flatpak/other/info", "[Application]\nname=org.example.Other\n");
  system.Write("run/.flatpak/other/pid", "300");
  system.Write("run/.flatpak/1234567/info", GetParam().info);
  if (!GetParam().pid.empty()) system.Write("run/.flatpak/1234567/pid", GetParam().pid);
  EXPECT_EQ(config::processes::SandboxInstanceRuns("org.ioquake3.ioquake3"), GetParam().runs);
}

// CR LF line ends and blanks around the equals sign must not hide the name, and the groups and
// keys after it must not disturb it.
const std::string kInfo =
    "[Application]\r\nname = org.ioquake3.ioquake3\r\nruntime=runtime/org.freedesktop.Platform\r\n"
    "\r\n[Instance]\r\ninstance-id=1234567\r\n";

// No process 299 is ever added, so that pid is stale; 301 exists, but as a zombie.
INSTANTIATE_TEST_SUITE_P(
    Instances, SandboxInstance,
    ::testing::Values(
        InstanceCase{"Live", kInfo, "300\n", true},
        InstanceCase{"StaleProcess", kInfo, "299", false},
        InstanceCase{"ZombieProcess", kInfo, "301", false},
        InstanceCase{"NoPidFile", kInfo, "", false},
        InstanceCase{"OtherPackage", "[Application]\nname=org.example.Other\n", "300", false},
        InstanceCase{
            "NameInAnotherGroup",
            "[Application]\nname=org.example.Other\n[Instance]\nname=org.ioquake3.ioquake3\n",
            "300", false}),
    CaseName());

TEST(SandboxInstance, NoneWithoutTheRuntimeFolder) {
  const FakeProcesses system;
  EXPECT_FALSE(config::processes::SandboxInstanceRuns("org.ioquake3.ioquake3"));
  EXPECT_FALSE(config::processes::AnyOwnProcessNamed(kEngines));
}

// The system's own folders and ids: the test itself runs, under its own name, and is no engine.
TEST(SystemProcesses, FindsTheTestItselfByItsName) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").filename().string();
  // The view points into self, which must therefore outlive the array.
  const std::array<std::string_view, 1> names = {self};
  EXPECT_TRUE(config::processes::ProcessLives(static_cast<unsigned long>(::getpid()), names));
  // The same live id with other names: being alive is not enough.
  EXPECT_FALSE(config::processes::ProcessLives(static_cast<unsigned long>(::getpid()), kEngines));
}

}  // namespace

#endif
