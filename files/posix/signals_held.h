// Holding the signals that would end the process while a save runs.
#pragma once

#include <signal.h>

namespace files::posix {

// From construction to destruction, every signal that would end the process but a fault of
// its own waits, then takes its usual effect; SIGXFSZ and SIGPIPE raised meanwhile are
// dropped, as though ignored.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previousMask_;
};

}  // namespace files::posix
