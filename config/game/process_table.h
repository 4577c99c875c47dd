// The player's own processes, where the system lists them in a folder (Linux's /proc) or tells
// them by their ids, and the instances of a sandboxed package (the user's runtime folder,
// $XDG_RUNTIME_DIR/.flatpak). The folders and ids come from the system's calls (os/calls.h),
// which the tests put fake ones in place of.
#pragma once

#include <span>
#include <string_view>

namespace config::processes {

// True when the process with this id is the user's and runs: where the system lists its
// processes, no zombie, and its executable has one of the names (with no names, any); elsewhere
// one the user may open, whatever it runs.
bool ProcessLives(unsigned long id, std::span<const std::string_view> executableNames);

// True when any process of the user's runs, no zombie, whose executable has one of the names.
// Only where the system lists its processes; elsewhere false.
bool AnyOwnProcessNamed(std::span<const std::string_view> executableNames);

// True when an instance of the package with this id runs: its folder's `info` names the id,
// and its `pid` file the user's live process that holds the sandbox.
bool SandboxInstanceRuns(std::string_view appId);

}  // namespace config::processes
