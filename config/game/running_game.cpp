#include "config/game/running_game.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "config/game/process_id.h"
#include "config/game/process_table.h"
#include "files/small_file.h"
#include "os/calls.h"
#include "os/paths.h"

namespace config {

namespace {

constexpr std::string_view kPidFileName = "ioq3.pid";

// The most a pid file of the game holds: the ten digits of the largest id (INT_MAX) and a line
// end. A longer file is none of the game's, whatever it holds: it is not read any further, so
// that a huge one planted in a shared folder costs nothing.
constexpr std::size_t kPidFileMost = 10 + 2;

// The maintained engine's client on Linux: "ioquake3" from its CMake build, with the machine's
// name after a dot from its older Makefile (the second renderer's build among them).
constexpr std::array<std::string_view, 9> kMaintainedEngine = {
    "ioquake3",         "ioquake3.x86",         "ioquake3.x86_64",
    "ioquake3.arm",     "ioquake3.arm64",       "ioquake3.ppc64",
    "ioquake3.ppc64le", "ioquake3_opengl2.x86", "ioquake3_opengl2.x86_64"};

// The Linux clients that keep no pid file and read 1.32's places: 1.32's own (the `quake3`
// script starts one of them), Quake3e's (its Makefile names it after the machine, its CMake
// build too, differently on x86-64) and CNQ3's.
constexpr std::array<std::string_view, 9> kEnginesWithoutPidFile = {
    "quake3.x86",      "quake3-smp.x86", "quake3e",  "quake3e.x64", "quake3e.x86_64",
    "quake3e.aarch64", "quake3e.arm",    "cnq3-x86", "cnq3-x64"};

// The sandboxed package of the maintained engine; its pid file holds an id of the sandbox's.
constexpr std::string_view kSandboxedPackage = "org.ioquake3.ioquake3";

// Windows: 1.32's window, which Quake3e's official build keeps; CNQ3's; and the maintained
// engine's, made by SDL, which names every window's class alike.
constexpr char kRelease132Class[] = "Quake 3: Arena";
constexpr char kCnq3Class[] = "CNQ3";
constexpr char kSdlClass[] = "SDL_app";
constexpr char kMaintainedEngineTitle[] = "ioquake3";

bool PidFileNamesLiveProcess(const std::string& stateFolder) {
  if (stateFolder.empty()) return false;
  // One byte more than a pid file may hold tells a longer one.
  const std::optional<std::string> bytes =
      files::ReadFileStart(os::JoinPath(stateFolder, kPidFileName), kPidFileMost + 1);
  // No file, or one that cannot be read: no game to ask.
  if (!bytes || bytes->size() > kPidFileMost) return false;
  const std::optional<unsigned long> id = ProcessIdIn(*bytes);
  return id && processes::ProcessLives(*id, kMaintainedEngine);
}

}  // namespace

bool GameRuns(const ConfigFile& file) {
  if (PidFileNamesLiveProcess(file.stateFolder)) return true;
  const Place& place = file.place;
  if (place.kind == Place::Kind::Sandbox) return processes::SandboxInstanceRuns(kSandboxedPackage);
  if (place.readers == Readers::AllReleases &&
      processes::AnyOwnProcessNamed(kEnginesWithoutPidFile)) {
    return true;
  }
  if (HoldsTheGame(place) && (os::calls.windowOpen(kRelease132Class, nullptr) ||
                              os::calls.windowOpen(kCnq3Class, nullptr))) {
    return true;
  }
  return place.kind == Place::Kind::Home && place.readers == Readers::LaterEnginesOnly &&
         os::calls.windowOpen(kSdlClass, kMaintainedEngineTitle);
}

}  // namespace config
