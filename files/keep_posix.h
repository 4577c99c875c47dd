// What a save on POSIX keeps besides the bytes: the file's owner, permissions and extended
// attributes, and the process alive until the save is done. System calls only; the save
// decides when to use them.
#pragma once

#include <signal.h>
#include <sys/stat.h>

namespace files::posix {

// Gives the new file `fd` what the open file `from` (its stat in `old`) is besides its bytes:
// owner and group, permission bits, and every extended attribute (POSIX ACLs among them).
// False when any of it cannot be given, as when the file belongs to another user.
bool TakeIdentity(int fd, int from, const struct stat& old);

// From construction to destruction, every signal that would end the process waits, and then
// takes its usual effect: all but SIGKILL and SIGSTOP, which cannot wait, and those a fault
// of the program itself raises (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS), which the
// kernel would deliver regardless. SIGXFSZ is ignored, so that a write past the file-size
// limit fails as a write instead of ending the process, and so is SIGPIPE, so that a write
// the other end no longer reads fails as a write too.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previousMask_;
  struct sigaction previousFileSize_;
  struct sigaction previousPipe_;
};

}  // namespace files::posix
