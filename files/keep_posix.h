// What a save on POSIX keeps besides the bytes: the file's owner, permissions and extended
// attributes, and the process alive until the save is done. System calls only; the save
// decides when to use them.
#pragma once

#include <signal.h>
#include <sys/stat.h>

#include <string>

namespace files::posix {

// Gives the new file `fd` what the file at `from` (its stat in `old`) is besides its bytes:
// owner and group, permission bits, and every extended attribute (POSIX ACLs among them).
// False when any of it cannot be given, as when the file belongs to another user.
bool TakeIdentity(int fd, const std::string& from, const struct stat& old);

// From construction to destruction, SIGTERM, SIGINT and SIGHUP wait (and then take their
// usual effect), and SIGXFSZ is ignored, so that a write past the file-size limit fails
// as a write instead of ending the process.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previousMask_;
  struct sigaction previousFileSize_;
};

}  // namespace files::posix
