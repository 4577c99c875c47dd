/*
 * Builds throwaway folders on disk and turns the process's environment variables, current
 * directory and system-call table towards them, then puts things back when the objects die. The
 * path runs from MakeUniqueDirectory() through TemporaryFolder, whose root the other classes fill
 * and point at. Since this state belongs to the whole process, two such objects alive at once
 * would overwrite each other's settings, and they have to end in reverse order of their making.
 * Setup failures throw, while destructors swallow theirs.
 */
#include "tests/unit/game_folder.h"

#include "os/calls.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testing_support {

namespace fs = std::filesystem;

namespace {

#if defined(_WIN32)
// Windows has no mkdtemp; creating the directory is the test of its name being free.
fs::path MakeUniqueDirectory() {
  const fs::path temp = fs::temp_directory_path();
  for (unsigned attempt = 0; attempt < 1000; ++attempt) {
    const fs::path candidate = temp / ("tagsmith-test-" + std::to_string(::GetCurrentProcessId()) +
                                       "-" + std::to_string(::GetTickCount() + attempt));
    // False means that the name is already taken, so the next attempt tries another; other
    // failures throw from the call itself.
    if (fs::create_directory(candidate)) return candidate;
  }
  throw std::runtime_error("cannot create a temporary folder");
}
#else
fs::path MakeUniqueDirectory() {
  std::string pattern = (fs::temp_directory_path() / "tagsmith-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the six X's in place, which is why the pattern is a
  // modifiable string and is returned afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}
#endif

// The variables the game's home and installs are found by.
constexpr const char* kHomeVariables[] = {"HOME",          "XDG_CONFIG_HOME", "XDG_STATE_HOME",
                                          "XDG_DATA_HOME", "APPDATA",         "LOCALAPPDATA",
                                          "USERPROFILE",   "ProgramW6432",    "ProgramFiles"};

// The program reads them with the system's call; on Windows the C runtime keeps a copy of its
// own, which the program does not see.
std::optional<std::string> Variable(const char* name) {
#if defined(_WIN32)
  char value[32768];
  const DWORD length = ::GetEnvironmentVariableA(name, value, sizeof value);
  // When the buffer is too small, the call returns the size it needs instead of a length, and the
  // buffer must not be read.
  if (length == 0 || length >= sizeof value) return std::nullopt;
  return std::string(value, length);
#else
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
#endif
}

void SetVariable(const char* name, const std::optional<std::string>& value) {
#if defined(_WIN32)
  // Null deletes the variable. Deleting one that is not there reports an error on Windows, yet the
  // wanted state holds, so it counts as done.
  const bool done = ::SetEnvironmentVariableA(name, value ? value->c_str() : nullptr) != 0 ||
                    (!value && ::GetLastError() == ERROR_ENVVAR_NOT_FOUND);
#else
  // No value unsets the variable, whereas an empty string leaves it set but empty; the tests tell
  // these two apart.
  const bool done = (value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name)) == 0;
#endif
  if (!done) throw std::runtime_error(std::string("cannot set ") + name);
}

}  // namespace

#if defined(_WIN32)
unsigned long OwnProcessId() { return ::GetCurrentProcessId(); }
#else
unsigned long OwnProcessId() { return static_cast<unsigned long>(::getpid()); }
#endif

TemporaryFolder::TemporaryFolder() : root_(MakeUniqueDirectory()) {}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(root_, ignored);
}

namespace {

std::string fakePackagedGames;

// The table's entry is called without arguments, so the path has to reach it through the variable
// above.
std::string FakePackagedGames() { return fakePackagedGames; }

}  // namespace

FakeHome::FakeHome() {
  // Saved before the first change below, including variables this system does not use; those that
  // were unset are unset again at the end.
  for (const char* name : kHomeVariables) saved_.emplace_back(name, Variable(name));
  // Only where the system has such a folder.
  if (!os::calls.packagedGamesFolder().empty()) {
    fakePackagedGames = (root() / "packaged").string();
    os::calls.packagedGamesFolder = &FakePackagedGames;
  }
#if defined(_WIN32)
  SetVariable("APPDATA", root().string());
  MakeDirectory("Local");
  SetVariable("LOCALAPPDATA", (root() / "Local").string());
  SetVariable("ProgramW6432", (root() / "Program Files").string());
  SetVariable("ProgramFiles", (root() / "Program Files (x86)").string());
#else
  SetVariable("HOME", root().string());
  SetVariable("XDG_CONFIG_HOME", std::nullopt);
  SetVariable("XDG_STATE_HOME", std::nullopt);
  SetVariable("XDG_DATA_HOME", std::nullopt);
#endif
}

FakeHome::~FakeHome() {
  for (const auto& [name, value] : saved_) {
    // Caught for each variable, so that one failure does not keep the rest from being put back.
    try {
      SetVariable(name, value);
    } catch (const std::runtime_error&) {
      // Nothing better to do at the end of a test.
    }
  }
}

void FakeHome::Point(const char* variable, std::string_view path) const {
  Set(variable, (root() / fs::path(path)).make_preferred().string());
}

// Saves nothing itself: only the names in kHomeVariables are restored by the destructor.
void FakeHome::Set(const char* variable, std::string_view value) {
  SetVariable(variable, std::string(value));
}

#if !defined(_WIN32)
namespace {

std::string fakeProcessFolder;

std::string FakeProcessFolder() { return fakeProcessFolder; }
std::uint32_t FakePlayer() { return FakeProcesses::kPlayer; }

}  // namespace

// The runtime folder's variable is not among kHomeVariables, so its old value is taken here,
// before the body replaces it.
FakeProcesses::FakeProcesses() : runtime_(Variable("XDG_RUNTIME_DIR")) {
  MakeDirectory("proc");
  MakeDirectory("run");
  fakeProcessFolder = (root() / "proc").string();
  os::calls.processFolder = &FakeProcessFolder;
  os::calls.userId = &FakePlayer;
  SetVariable("XDG_RUNTIME_DIR", (root() / "run").string());
}

FakeProcesses::~FakeProcesses() {
  try {
    SetVariable("XDG_RUNTIME_DIR", runtime_);
  } catch (const std::runtime_error&) {
    // Nothing better to do at the end of a test.
  }
}

void FakeProcesses::Add(const Entry& entry) const {
  const std::string folder = "proc/" + std::string(entry.id);
  // Only the first Uid column, the real id, comes from the entry: uid 1000 gives "1000 0 0 0",
  // tab-separated, so reading another column would show root.
  Write(folder + "/status", "Name:\tx\nState:\t" + std::string(entry.state) + "\nTgid:\t1\nUid:\t" +
                                std::to_string(entry.uid) +
                                "\t0\t0\t0\nGid:\t100\t100\t100\t100\n");
  // The link's target need not exist. Adding the same id twice with an exe throws, because the
  // link is already there.
  if (!entry.exe.empty()) fs::create_symlink(entry.exe, root() / folder / "exe");
}
#endif

// previous_ is filled before the body changes the directory.
GameFolder::GameFolder() : previous_(fs::current_path()) { fs::current_path(root()); }

#if defined(_WIN32)
unsigned long LiveEngineId(const GameFolder&) { return OwnProcessId(); }
#else
unsigned long LiveEngineId(const GameFolder& game) {
  game.processes().Add({.id = "4242", .exe = "/usr/lib/ioquake3/ioquake3"});
  return 4242;
}
#endif

GameFolder::~GameFolder() {
  std::error_code ignored;
  // Runs before the members and the base class are destroyed, so the process has left the folder
  // by the time it is removed; Windows refuses to delete a current directory.
  fs::current_path(previous_, ignored);
}

void TemporaryFolder::Write(std::string_view path, std::string_view bytes) const {
  const fs::path file = root_ / path;
  fs::create_directories(file.parent_path());
  // Binary mode keeps line ends as given; otherwise Windows would turn "\n" into "\r\n".
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::string TemporaryFolder::Read(std::string_view path) const {
  std::ifstream in(root_ / path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + std::string(path));
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool TemporaryFolder::Exists(std::string_view path) const {
  std::error_code ignored;
  // Looks at the link itself, so a link leading nowhere still exists; a failed query counts as not
  // existing.
  return fs::exists(fs::symlink_status(root_ / path, ignored));
}

void TemporaryFolder::MakeDirectory(std::string_view path) const {
  fs::create_directories(root_ / path);
}

void TemporaryFolder::Remove(std::string_view path) const { fs::remove_all(root_ / path); }

#if !defined(_WIN32)
void TemporaryFolder::MakeUnreadable(std::string_view path) const {
  const fs::path file = root_ / path;
  // Root reads files whatever their mode, hence the FIFO, whose name must first be freed. Either
  // way a missing file makes this throw.
  const bool made = ::geteuid() == 0 ? fs::remove(file) && ::mkfifo(file.c_str(), 0644) == 0
                                     : ::chmod(file.c_str(), 0) == 0;
  if (!made) throw std::runtime_error("cannot make " + std::string(path) + " unreadable");
}
#endif

std::vector<std::string> TemporaryFolder::Names(std::string_view directory) const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(root_ / directory)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no fixed order, so sorting lets tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace testing_support
