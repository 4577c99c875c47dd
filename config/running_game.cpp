#include "config/running_game.h"

#include <climits>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "config/system_calls.h"

namespace config {

namespace {

constexpr std::string_view kPidFileName = "ioq3.pid";

// The most a pid file of the game holds: the ten digits of the largest id (INT_MAX) and a line
// end. A longer file is none of the game's, whatever it holds: it is not read any further, so
// that a huge one planted in a shared folder costs nothing.
constexpr std::size_t kPidFileMost = 10 + 2;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The game writes the id in decimal and nothing else; blanks around it are let pass. Anything
// else is no id, a sign among it: the game's own reading (atoi) would make 0 or a negative
// number of such a file, which kill() takes for a process group.
std::optional<unsigned long> PidIn(std::string_view bytes) {
  while (!bytes.empty() && IsBlank(bytes.front())) bytes.remove_prefix(1);
  while (!bytes.empty() && IsBlank(bytes.back())) bytes.remove_suffix(1);
  if (bytes.empty()) return std::nullopt;
  unsigned long long id = 0;
  for (const char c : bytes) {
    if (c < '0' || c > '9') return std::nullopt;
    id = id * 10 + static_cast<unsigned long long>(c - '0');
    if (id > INT_MAX) return std::nullopt;  // larger than any process id of either system
  }
  return static_cast<unsigned long>(id);
}

bool PidFileNamesLiveProcess(const std::string& stateFolder) {
  if (stateFolder.empty()) return false;
  // One byte more than a pid file may hold tells a longer one.
  const std::optional<std::string> bytes =
      system::ReadFileStart(JoinPath(stateFolder, kPidFileName), kPidFileMost + 1);
  // No file, or one that cannot be read: no game to ask.
  if (!bytes || bytes->size() > kPidFileMost) return false;
  const std::optional<unsigned long> id = PidIn(*bytes);
  return id && system::ProcessLives(*id);
}

}  // namespace

bool GameRuns(const ConfigFile& file) {
  return PidFileNamesLiveProcess(file.stateFolder) ||
         (HoldsTheGame(file.place) && system::Release132WindowOpen());
}

}  // namespace config
