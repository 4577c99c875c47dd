#include "config/process_table.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "config/game_folder.h"
#include "config/process_id.h"
#include "config/system_calls.h"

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
      system::ReadFileStart(JoinPath(folder, "status"), kStatusBytes);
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
  std::string target(4096, '\0');
  const ssize_t length = ::readlink(JoinPath(folder, "exe").c_str(), target.data(), target.size());
  if (length <= 0) return std::nullopt;
  target.resize(static_cast<std::size_t>(length));
  constexpr std::string_view kDeleted = " (deleted)";
  if (target.ends_with(kDeleted)) target.resize(target.size() - kDeleted.size());
  return target.substr(target.rfind('/') + 1);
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

struct CloseFolder {
  void operator()(DIR* folder) const { ::closedir(folder); }
};

// Calls `found` with the name of each entry of the folder until it answers true.
template <class Fn>
bool AnyEntry(const std::string& path, Fn&& found) {
  const std::unique_ptr<DIR, CloseFolder> folder(::opendir(path.c_str()));
  if (!folder) return false;
  while (const dirent* entry = ::readdir(folder.get())) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (found(name)) return true;
  }
  return false;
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

}  // namespace

namespace {
std::optional<Roots>& TestRoots() {
  static std::optional<Roots> roots;
  return roots;
}
}  // namespace

Roots SystemRoots() {
  const unsigned uid = ::getuid();
  std::optional<std::string> runtime = system::EnvironmentVariable("XDG_RUNTIME_DIR");
  return {"/proc", runtime ? std::move(*runtime) : "/run/user/" + std::to_string(uid), uid};
}

Roots ActiveRoots() { return TestRoots() ? *TestRoots() : SystemRoots(); }

void SetRootsForTests(std::optional<Roots> roots) { TestRoots() = std::move(roots); }

bool OwnProcessNamed(const Roots& roots, unsigned long id,
                     std::span<const std::string_view> executableNames) {
  if (id == 0) return false;
  return Matches(JoinPath(roots.proc, std::to_string(id)), roots.uid, executableNames);
}

bool AnyOwnProcessNamed(const Roots& roots, std::span<const std::string_view> executableNames) {
  return AnyEntry(roots.proc, [&](std::string_view name) {
    return AllDigits(name) && Matches(JoinPath(roots.proc, name), roots.uid, executableNames);
  });
}

bool SandboxInstanceRuns(const Roots& roots, std::string_view appId) {
  const std::string instances = JoinPath(roots.runtime, ".flatpak");
  return AnyEntry(instances, [&](std::string_view name) {
    const std::string folder = JoinPath(instances, name);
    const std::optional<std::string> info =
        system::ReadFileStart(JoinPath(folder, "info"), kInfoBytes);
    if (!info || !InfoNames(*info, appId)) return false;
    const std::optional<std::string> pid =
        system::ReadFileStart(JoinPath(folder, "pid"), kPidBytes);
    const std::optional<unsigned long> id = pid ? ProcessIdIn(*pid) : std::nullopt;
    // The process that holds the sandbox is bubblewrap's, whatever its name.
    return id && OwnProcessNamed(roots, *id, {});
  });
}

}  // namespace config::processes
