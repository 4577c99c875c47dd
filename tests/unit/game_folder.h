// A temporary game folder that a test runs in: the current directory for its lifetime, with a
// fake home of the player's beside it, so that no test finds the game files of whoever runs it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "os/calls.h"
#include "os/traits.h"
#include "tests/unit/fake_registry.h"

namespace testing_support {

// In the fake home (with '/'): the player's state folder, where a write in place keeps its copy.
inline constexpr std::string_view kStateFolder =
    os::kSystem.userFolders == os::UserFolders::Xdg ? ".local/state/tagsmith" : "Local/Tagsmith";

// The test's own process id, which a pid file names to stand for a live game.
unsigned long OwnProcessId();

// A folder made fresh in the temporary directory, removed with everything in it at the end.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& root() const { return root_; }

  // Paths are relative to the folder and use '/'.
  void Write(std::string_view path, std::string_view bytes) const;
  std::string Read(std::string_view path) const;
  bool Exists(std::string_view path) const;
  void MakeDirectory(std::string_view path) const;
  void Remove(std::string_view path) const;
#if !defined(_WIN32)
  // Leaves the file existing but unreadable: a FIFO in its place (which even root cannot read
  // as a file), or for other users the file without read permission.
  void MakeUnreadable(std::string_view path) const;
#endif
  // The names in a sub folder, to see that no temporary file was left behind.
  std::vector<std::string> Names(std::string_view directory) const;

 private:
  std::filesystem::path root_;
};

// The player's home as the game finds it, through the environment: on Windows %APPDATA% is
// this folder and %LOCALAPPDATA% its folder "Local" (USERPROFILE is kept, to be put back);
// elsewhere $HOME is, and XDG_CONFIG_HOME, XDG_STATE_HOME and XDG_DATA_HOME are unset, so that
// their defaults below $HOME hold. The variables are put back at the end. On Windows the
// Program Files folders the Store's install is looked for in lie below it, and the registry
// is a fake, empty until a test fills it (registry()). The system's packaged games (Debian's
// /usr/share/games, where the system has such a folder) are its folder "packaged", through the
// table's entry.
class FakeHome : public TemporaryFolder {
 public:
  FakeHome();
  ~FakeHome();

  FakeRegistry& registry() const { return registry_; }

  // Sets one of the variables the game's home is found by (HOME, XDG_CONFIG_HOME,
  // XDG_STATE_HOME, XDG_DATA_HOME, APPDATA, LOCALAPPDATA, USERPROFILE) to a folder below the
  // home, relative with '/'; or to a value.
  void Point(const char* variable, std::string_view path) const;
  static void Set(const char* variable, std::string_view value);

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
  const os::ReplacedCalls replaced_;  // before the registry's: it goes back last
  mutable FakeRegistry registry_;
};

#if !defined(_WIN32)
// The processes the running check finds, in a fake /proc and runtime folder that the table's
// entries name instead of the system's ($XDG_RUNTIME_DIR is put back at the end), with the
// player's id: none, unless a test adds them.
class FakeProcesses : public TemporaryFolder {
 public:
  FakeProcesses();
  ~FakeProcesses();

  static constexpr unsigned kPlayer = 1000;

  // A process: its status file's state and real user id, and where its exe link leads (empty:
  // no link, as for a process whose executable may not be read).
  struct Entry {
    std::string_view id;
    std::string_view state = "S (sleeping)";
    unsigned uid = kPlayer;
    std::string_view exe = "/opt/quake3/quake3.x86";
  };
  void Add(const Entry& entry) const;

 private:
  const os::ReplacedCalls replaced_;
  std::optional<std::string> runtime_;
};
#endif

class GameFolder : public TemporaryFolder {
 public:
  GameFolder();
  ~GameFolder();

  const FakeHome& home() const { return home_; }
#if !defined(_WIN32)
  const FakeProcesses& processes() const { return processes_; }
#endif

 private:
  FakeHome home_;
#if !defined(_WIN32)
  FakeProcesses processes_;
#endif
  std::filesystem::path previous_;
};

// The id of a live process of the maintained engine, for a pid file: on Linux a fake one of the
// player's among the game folder's processes, on Windows (where the name is not asked) the
// test's own.
unsigned long LiveEngineId(const GameFolder& game);

}  // namespace testing_support
