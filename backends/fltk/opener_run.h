// The desktop's opener (xdg-open) run for an address, and what came of it. It is started
// detached, so that a browser it starts in the foreground keeps nothing of ours waiting; a small
// process of ours waits for it in its stead and tells its end through a pipe, which the window's
// loop watches.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace backends {

// An opener started, its end still to come.
struct OpenerRun {
  pid_t waiter;  // our process that waits for the opener
  int ending;    // the pipe's end the waiter tells the opener's end through (close on exec)
};

// Starts `program` (looked for on the PATH) with the one argument, with none of our descriptors
// open; none where no process could be made.
std::optional<OpenerRun> StartOpener(const char* program, const std::string& argument);

// Waits for the end the run tells (at once, once its pipe can be read), and lets go of it:
// true where the opener ran and ended with success. It failed where it could not be started
// (missing from the PATH) or ended otherwise: xdg-open then found no program for the address,
// or the program it started failed.
bool OpenerSucceeded(const OpenerRun& run);

}  // namespace backends
