"""A stand-in for xdg-open, put first on the program's PATH: it starts no browser and no mail
program, but writes down each call's arguments, one line per call, so a scenario can check
which address the program (or the shell it asked) handed to the system's opener. It ends with
success, or as xdg-open does where no program takes the address.
"""

from __future__ import annotations

import os
import tempfile

from xsession import wait_for

_SCRIPT = '#!/bin/sh\nprintf \'%s\\n\' "$*" >> "$(dirname "$0")/calls"\nexit {status}\n'
# What xdg-open ends with where it finds no program for the address.
NO_PROGRAM = 3


class StandInOpener:
    def __init__(self):
        self._bin = tempfile.TemporaryDirectory(prefix='tagsmith-bin-')
        self._calls = os.path.join(self._bin.name, 'calls')
        self.end_with(0)

    def end_with(self, status: int) -> None:
        """Makes each later call end with this status (0: success, NO_PROGRAM)."""
        script = os.path.join(self._bin.name, 'xdg-open')
        with open(script, 'w') as f:
            f.write(_SCRIPT.format(status=status))
        os.chmod(script, 0o755)

    def env(self, base: dict) -> dict:
        """base with the stand-in's folder first on PATH."""
        return dict(base, PATH=self._bin.name + os.pathsep + base.get('PATH', os.defpath))

    def forget(self) -> None:
        """Drops the calls recorded so far."""
        try:
            os.remove(self._calls)
        except FileNotFoundError:
            pass

    def _recorded(self) -> list[str]:
        try:
            with open(self._calls, encoding='utf-8', errors='replace') as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    def calls(self, timeout: float) -> list[str]:
        """The arguments of each call so far, waiting up to timeout for the first."""
        return wait_for(self._recorded, timeout) or []
