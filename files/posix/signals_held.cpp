#include "files/posix/signals_held.h"

#include <signal.h>
#include <time.h>

#include <initializer_list>

namespace files::posix {

SignalsHeld::SignalsHeld() : previousMask_() {
  // Every signal, the real-time ones among them, whose default is to end the process; those
  // that stop it or do nothing may wait as well. SIGKILL and SIGSTOP cannot wait, and the
  // kernel delivers a fault of the program itself regardless.
  sigset_t held;
  sigfillset(&held);
  for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS}) sigdelset(&held, fault);
  ::sigprocmask(SIG_BLOCK, &held, &previousMask_);
}

SignalsHeld::~SignalsHeld() {
  // A write past the file-size limit, or one the other end no longer reads, fails as a write
  // and raises SIGXFSZ or SIGPIPE, which waits with the others: it is dropped, as an ignored
  // signal is, rather than end the process once it may come. The pending ones are asked for
  // once; only where one waits is it taken.
  sigset_t pending;
  if (::sigpending(&pending) == 0) {
    for (int dropped : {SIGXFSZ, SIGPIPE}) {
      if (sigismember(&pending, dropped) != 1) continue;
      sigset_t one;
      sigemptyset(&one);
      sigaddset(&one, dropped);
      const timespec now{0, 0};
      ::sigtimedwait(&one, nullptr, &now);
    }
  }
  ::sigprocmask(SIG_SETMASK, &previousMask_, nullptr);
}

}  // namespace files::posix
