#include "files/posix/signals_held.h"

#include <initializer_list>

namespace files::posix {

SignalsHeld::SignalsHeld() : previousMask_(), previousFileSize_(), previousPipe_() {
  // Every signal, the real-time ones among them, whose default is to end the process; those
  // that stop it or do nothing may wait as well. Not the two ignored below: Linux keeps a
  // blocked signal pending even where it is ignored, and it would end the process once its
  // default is back.
  sigset_t held;
  sigfillset(&held);
  // SIGKILL and SIGSTOP cannot wait, and the kernel delivers a fault of the program itself
  // regardless.
  for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS}) sigdelset(&held, fault);
  sigdelset(&held, SIGXFSZ);
  sigdelset(&held, SIGPIPE);
  ::sigprocmask(SIG_BLOCK, &held, &previousMask_);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  // So that a write past the file-size limit, or one the other end no longer reads, fails as a
  // write instead of ending the process.
  ::sigaction(SIGXFSZ, &ignore, &previousFileSize_);
  ::sigaction(SIGPIPE, &ignore, &previousPipe_);
}

SignalsHeld::~SignalsHeld() {
  ::sigaction(SIGPIPE, &previousPipe_, nullptr);
  ::sigaction(SIGXFSZ, &previousFileSize_, nullptr);
  ::sigprocmask(SIG_SETMASK, &previousMask_, nullptr);
}

}  // namespace files::posix
