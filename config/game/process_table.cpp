#include "config/game/process_table.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/game/process_id.h"
#include "files/small_file.h"
#include "os/calls.h"
#include "os/paths.h"
#include "os/traits.h"

namespace config::processes {

namespace {

// Enough of a status file for its first lines, the state and the ids among them.
constexpr std::size_t kStatusBytes = 4096;
// An instance's info is a short key file; a pid file a number.
constexpr std::size_t kInfoBytes = 16 * 1024;
constexpr std::size_t kPidBytes = 64;

// The value of the line that starts with `key` ("State:"), its blanks taken off the front.
std::optional<std::string_view> Field(std::string_view text, std::string_view key) {
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    if (line.starts_with(key)) {
      line.remove_prefix(key.size());
      while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
      return line;
    }
    at = end + 1;
  }
  return std::nullopt;
}

// The user's, and neither a zombie nor dead: its real user id is the player's.
bool OwnAndAlive(const std::string& folder, unsigned uid) {
  const std::optional<std::string> status =
      files::ReadFileStart(os::JoinPath(folder, "status"), kStatusBytes);
  if (!status) return false;
  const std::optional<std::string_view> state = Field(*status, "State:");
  if (!state || state->empty() || state->front() == 'Z' || state->front() == 'X') return false;
  const std::optional<std::string_view> ids = Field(*status, "Uid:");
  if (!ids) return false;
  const std::size_t end = ids->find_first_of(" \t");
  const std::optional<unsigned long> real = ProcessIdIn(ids->substr(0, end));
  return real && *real == uid;
}

// The name of the executable the process runs: the last part of what its exe link names,
// without the mark of a file removed since it started.
std::optional<std::string> ExecutableName(const std::string& folder) {
  os::Result<std::string> target = os::calls.linkTarget(os::JoinPath(folder, "exe"));
  if (!target || target->empty()) return std::nullopt;
  constexpr std::string_view kDeleted = " (deleted)";
  if (target->ends_with(kDeleted)) target->resize(target->size() - kDeleted.size());
  return std::string(os::NameOf(*target));
}

bool Matches(const std::string& folder, unsigned uid, std::span<const std::string_view> names) {
  if (!OwnAndAlive(folder, uid)) return false;
  if (names.empty()) return true;
  const std::optional<std::string> name = ExecutableName(folder);
  return name && std::ranges::find(names, *name) != names.end();
}

bool AllDigits(std::string_view name) {
  return !name.empty() && std::ranges::all_of(name, [](char c) { return c >= '0' && c <= '9'; });
}

// The most names a process folder lists: Linux numbers at most 2^22 processes at once (the
// largest pid_max it takes).
constexpr std::size_t kMostProcesses = std::size_t{1} << 22;

// Calls `found` with the name of each entry of the folder until it answers true.
template <class Fn>
bool AnyEntry(const std::string& path, Fn&& found) {
  const os::Result<std::vector<os::FolderEntry>> entries =
      os::calls.listFolder(path, kMostProcesses);
  if (!entries) return false;
  return std::ranges::any_of(*entries,
                             [&found](const os::FolderEntry& entry) { return found(entry.name); });
}

// Whether the instance's key file names the package in its [Application] group.
bool InfoNames(std::string_view info, std::string_view appId) {
  bool inApplication = false;
  for (std::size_t at = 0; at < info.size();) {
    std::size_t end = info.find('\n', at);
    if (end == std::string_view::npos) end = info.size();
    std::string_view line = info.substr(at, end - at);
    at = end + 1;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.starts_with('[')) {
      inApplication = line == "[Application]";
      continue;
    }
    if (!inApplication) continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    std::string_view key = line.substr(0, equals);
    std::string_view value = line.substr(equals + 1);
    while (key.ends_with(' ')) key.remove_suffix(1);
    while (value.starts_with(' ')) value.remove_prefix(1);
    while (value.ends_with(' ')) value.remove_suffix(1);
    if (key == "name") return value == appId;
  }
  return false;
}

// The process's own folder in the system's list of them, or none.
std::optional<std::string> FolderOf(unsigned long id) {
  const std::string processes = os::calls.processFolder();
  if (processes.empty()) return std::nullopt;
  return os::JoinPath(processes, std::to_string(id));
}

// Where the sandbox keeps its instances, for this user: $XDG_RUNTIME_DIR, or /run/user/<uid>
// where that is unset.
std::string RuntimeFolder() {
  std::optional<std::string> runtime = os::calls.variable("XDG_RUNTIME_DIR").ValueOrNone();
  return runtime ? std::move(*runtime) : "/run/user/" + std::to_string(os::calls.userId());
}

}  // namespace

// The game itself takes any process of that id for itself, a zombie among them; one of
// another user's, a zombie, or one that runs another program is not the game, which left the
// file behind when it crashed.
bool ProcessLives(unsigned long id, std::span<const std::string_view> executableNames) {
  if (id == 0 || id > static_cast<unsigned long>(INT_MAX)) return false;
  if (const std::optional<bool> runs = os::calls.processRuns(id)) return *runs;
  if (!os::kSystem.processFolder) return false;
  const std::optional<std::string> folder = FolderOf(id);
  return folder && Matches(*folder, os::calls.userId(), executableNames);
}

bool AnyOwnProcessNamed(std::span<const std::string_view> executableNames) {
  if (!os::kSystem.processFolder) return false;
  const std::string processes = os::calls.processFolder();
  if (processes.empty()) return false;
  const std::uint32_t uid = os::calls.userId();
  return AnyEntry(processes, [&](std::string_view name) {
    return AllDigits(name) && Matches(os::JoinPath(processes, name), uid, executableNames);
  });
}

bool SandboxInstanceRuns(std::string_view appId) {
  if (!os::kSystem.sandboxedPackages) return false;
  const std::string instances = os::JoinPath(RuntimeFolder(), ".flatpak");
  return AnyEntry(instances, [&](std::string_view name) {
    const std::string folder = os::JoinPath(instances, name);
    const std::optional<std::string> info =
        files::ReadFileStart(os::JoinPath(folder, "info"), kInfoBytes);
    if (!info || !InfoNames(*info, appId)) return false;
    const std::optional<std::string> pid =
        files::ReadFileStart(os::JoinPath(folder, "pid"), kPidBytes);
    const std::optional<unsigned long> id = pid ? ProcessIdIn(*pid) : std::nullopt;
    // The process that holds the sandbox is bubblewrap's, whatever its name.
    return id && ProcessLives(*id, {});
  });
}

}  // namespace config::processes
