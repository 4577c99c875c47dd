#include "backends/fltk/opener_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace backends {

namespace {

// The descriptor the waiter keeps of the pipe, the one it may keep: the lowest after the
// standard three, so that everything above it can be closed at once.
constexpr int kTold = 3;
constexpr char kSucceeded = 1;

pid_t WaitFor(pid_t child, int& status) {
  pid_t ended;
  while ((ended = ::waitpid(child, &status, 0)) < 0 && errno == EINTR) {
  }
  return ended;
}

// In the waiter, a child of a fork: only calls that are safe there. It closes everything but
// the pipe (our X connection among it, which would otherwise stay open as long as a browser the
// opener started), starts the opener, waits for it and tells how it ended.
[[noreturn]] void Wait(int told, char* const argv[]) {
  if (told != kTold && ::dup2(told, kTold) != kTold) ::_exit(1);
  ::closefrom(kTold + 1);
  const pid_t opener = ::fork();
  if (opener == 0) {
    ::closefrom(kTold);
    ::execvp(argv[0], argv);
    ::_exit(127);
  }
  int status = 0;
  const bool succeeded = opener > 0 && WaitFor(opener, status) == opener && WIFEXITED(status) &&
                         WEXITSTATUS(status) == 0;
  const char verdict = succeeded ? kSucceeded : 0;
  while (::write(kTold, &verdict, 1) < 0 && errno == EINTR) {
  }
  ::_exit(0);
}

}  // namespace

std::optional<OpenerRun> StartOpener(const char* program, const std::string& argument) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
  char* const argv[] = {const_cast<char*>(program), const_cast<char*>(argument.c_str()), nullptr};
  const pid_t waiter = ::fork();
  if (waiter == 0) {
    ::close(ends[0]);
    Wait(ends[1], argv);
  }
  ::close(ends[1]);
  if (waiter < 0) {
    ::close(ends[0]);
    return std::nullopt;
  }
  return OpenerRun{waiter, ends[0]};
}

bool OpenerSucceeded(const OpenerRun& run) {
  char verdict = 0;
  ssize_t got;
  while ((got = ::read(run.ending, &verdict, 1)) < 0 && errno == EINTR) {
  }
  ::close(run.ending);
  int status = 0;
  WaitFor(run.waiter, status);
  return got == 1 && verdict == kSucceeded;
}

}  // namespace backends
