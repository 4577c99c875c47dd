#!/bin/sh
# Runs a test program under Wine, as CTest's emulator for the Windows build.
#
# Now and then Wine 8 itself dies of SIGSEGV as it starts or ends one of the test processes
# (three times in some thirty runs of the suite's 370-odd processes: each time another test,
# under a loaded machine, and never again when that test ran alone or the suite ran again).
# A fault in the program's own code does not end Wine with a signal: Wine turns it into an
# exception, and an unhandled one ends the program with its code (0xC0000005 gives exit
# status 5). So a run that a signal ended is Wine's, and it runs once more, saying so; a
# second such end fails the test.
wine "$@"
status=$?
if [ "$status" -gt 128 ] && [ "$status" -le 192 ]; then
  echo "run_under_wine: Wine ended by signal $((status - 128)); running it once more" >&2
  wine "$@"
  status=$?
fi
exit "$status"
