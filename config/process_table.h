// The player's own processes as Linux lists them (/proc), and the instances of a sandboxed
// package (the user's runtime folder, /run/user/<uid>/.flatpak). The folders are given, so
// that tests can point them at fake entries.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace config::processes {

struct Roots {
  std::string proc;     // /proc
  std::string runtime;  // /run/user/<uid>
  unsigned uid;         // the player's: a process of another user's does not count
};

// The system's folders, for this user: the runtime folder is $XDG_RUNTIME_DIR, where the
// sandbox keeps its instances, or /run/user/<uid> where that is unset.
Roots SystemRoots();

// The folders the running check reads: the system's, or those a test put in their place, so
// that no test finds the processes of whoever runs it.
Roots ActiveRoots();
void SetRootsForTests(std::optional<Roots> roots);

// True when the process with this id is the user's, no zombie, and its executable has one of
// the names; with no names, any.
bool OwnProcessNamed(const Roots& roots, unsigned long id,
                     std::span<const std::string_view> executableNames);

// True when any process is, as above.
bool AnyOwnProcessNamed(const Roots& roots, std::span<const std::string_view> executableNames);

// True when an instance of the package with this id runs: its folder's `info` names the id,
// and its `pid` file the user's live process that holds the sandbox.
bool SandboxInstanceRuns(const Roots& roots, std::string_view appId);

}  // namespace config::processes
