"""Drives the Linux (FLTK) build of Tagsmith in the harness's X session.

There is no window manager, so the driver does what one would: it gives the keyboard focus to
a dialog before pressing its keys, and back to the main window once the dialog is gone.

The program gets a home of its own, empty but for what a scenario puts there: the game's home
is ~/.q3a in it (the XDG variables are unset, and ~/.config/Quake3 does not exist).
"""

from __future__ import annotations

import contextlib
import fcntl
import os
import shutil
import subprocess
import tempfile

from opener import NO_PROGRAM, StandInOpener
from xsession import XSession, end_process, ere_escape, wait_for

# Keys that press a dialog's buttons: Return the default, the underlined letters the others.
_ANSWER_KEYS = {'ok': 'Return', 'yes': 'j', 'no': 'n'}


class Driver:
    build = 'linux'

    def __init__(self, exe: str, session: XSession):
        self.exe = os.path.abspath(exe)
        self.session = session
        self._process: subprocess.Popen | None = None
        self._main: str | None = None
        self._opener = StandInOpener()  # opening a shortcut starts no browser in a test
        self.home = tempfile.mkdtemp(prefix='tagsmith-home-')
        self._errors = tempfile.TemporaryFile()  # the program's standard error

    def game_home(self) -> str:
        """The folder the game keeps its own configuration in, below the program's home."""
        return os.path.join(self.home, '.q3a')

    def split_home(self) -> tuple[str, str | None]:
        """The maintained engine's home where it keeps a mod's configuration apart from the
        mod's packs, and the base the packs lie in (None: the start folder): the XDG layout,
        ~/.config/Quake3 and ~/.local/share/Quake3, below the program's home."""
        return (os.path.join(self.home, '.config', 'Quake3'),
                os.path.join(self.home, '.local', 'share', 'Quake3'))

    # The homes of the maintained engine's sandboxed package, below the program's home.
    SANDBOX_HOMES = {
        'sandbox_config': '.var/app/org.ioquake3.ioquake3/config/Quake3',
        'sandbox_data': '.var/app/org.ioquake3.ioquake3/data/q3a',
    }

    def known_place(self, kind: str) -> str | None:
        """The folder of a place that this system knows the game in, of this kind (a key of
        SANDBOX_HOMES); None for a kind this system has not."""
        below = self.SANDBOX_HOMES.get(kind)
        return None if below is None else os.path.join(self.home, below)

    def env(self) -> dict:
        env = self._opener.env(self.session.env)
        for name in ('XDG_CONFIG_HOME', 'XDG_STATE_HOME', 'XDG_DATA_HOME'):
            env.pop(name, None)
        env['HOME'] = self.home
        return env

    def native_path(self, path: str) -> str:
        return path

    def native_paths(self, text: str) -> str:
        """A text of the program that names paths, with the system's separator."""
        return text

    def start(self, cwd: str, args: tuple[str, ...] = (), command: list[str] | None = None,
              path_first: str | None = None, window: bool = True) -> None:
        """Starts the program in cwd with these arguments; or runs `command` instead (found on
        the PATH, with path_first put before it). Waits for the main window unless `window` is
        false (a start that only shows a box)."""
        env = self.env()
        if path_first:
            env['PATH'] = path_first + os.pathsep + env['PATH']
        self._errors.seek(0)
        self._errors.truncate()
        self._process = subprocess.Popen(command or [self.exe, *args], cwd=cwd, env=env,
                                         stderr=self._errors)
        if not window:
            return

        def mapped():
            if self._process.poll() is not None:
                return 'exited'
            windows = self.session.search('.', pid=self._process.pid)
            # The main window is made first, so its X id is the smallest of the program's.
            return min(windows, key=int) if windows else None

        found = wait_for(mapped, 10)
        self._main = found if found and found != 'exited' else None
        if self._main:
            self.session.focus(self._main)

    def main_window(self) -> str | None:
        if self._main and self.session.is_visible(self._main):
            return self._main
        return None

    def client_origin(self) -> tuple[int, int]:
        # FLTK's window is the client area itself; a window manager would frame it outside.
        x, y, _, _ = self.session.geometry(self._main)
        return x, y

    def find_dialog(self, caption: str, timeout: float = 5.0) -> str | None:
        def dialog():
            found = [w for w in self.session.search(f'^{ere_escape(caption)}$', self._process.pid)
                     if w != self._main]
            # The newest: a box is made after the main window, which has the same caption and is
            # not known where the start waited for no window.
            return max(found, key=int) if found else None
        return wait_for(dialog, timeout)

    # FLTK draws the dialogs' and the field's texts itself; nothing outside the process can
    # read them. The scenarios count the checks this leaves unmade.
    def dialog_text(self, dialog: str) -> str | None:
        return None

    def answer(self, dialog: str, button: str) -> None:
        self.session.focus(dialog)
        self.session.key(_ANSWER_KEYS[button])
        if not wait_for(lambda: not self.session.is_visible(dialog), 5):
            raise AssertionError(f'dialog {dialog} did not close on "{button}"')
        if self.main_window():
            self.session.focus(self._main)

    def edit_text(self) -> str | None:
        return None

    def edit_selection(self) -> tuple[int, int] | None:
        return None

    def press_in_dialog(self, dialog: str, key: str) -> None:
        """Presses a key in the dialog, and waits until it goes."""
        self.session.focus(dialog)
        self.session.key(key)
        if not wait_for(lambda: not self.session.is_visible(dialog), 5):
            raise AssertionError(f'dialog {dialog} did not close on {key}')
        if self.main_window():
            self.session.focus(self._main)

    def error_output(self) -> str | None:
        """What the program wrote to its standard error, once it has ended."""
        self._errors.seek(0)
        return self._errors.read().decode('utf-8', 'replace')

    def program_pid(self) -> int:
        """The program's process id, as the program itself would find it."""
        return self._process.pid

    def opened(self, timeout: float = 5.0) -> list[str]:
        return self._opener.calls(timeout)

    def state_folder(self) -> str:
        """Tagsmith's own folder in the program's home, made as the program makes it: the
        player's alone."""
        folder = self.home
        for part in ('.local', 'state', 'tagsmith'):
            folder = os.path.join(folder, part)
            os.makedirs(folder, mode=0o700, exist_ok=True)
        return folder

    @contextlib.contextmanager
    def held_elsewhere(self, path: str):
        """While the `with` lasts, another program holds the file as this system tells it: the
        lock of the player's state folder, which keeps Tagsmith windows apart."""
        folder = os.open(self.state_folder(), os.O_RDONLY | os.O_DIRECTORY)
        try:
            fcntl.flock(folder, fcntl.LOCK_EX)
            yield
        finally:
            os.close(folder)

    @contextlib.contextmanager
    def write_protected(self, path: str):
        """While the `with` lasts, the file refuses to be written, whoever runs the program:
        immutable (chattr +i)."""
        subprocess.run(['chattr', '+i', path], check=True)
        try:
            yield
        finally:
            subprocess.run(['chattr', '-i', path], check=False)

    def opener_finds_no_program(self) -> None:
        """Makes the system's opener fail from now on, as where no program takes an address."""
        self._opener.end_with(NO_PROGRAM)

    def exited(self, timeout: float) -> int | None:
        try:
            return self._process.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def stop(self) -> None:
        end_process(self._process)
        self._main = None
        shutil.rmtree(self.home, ignore_errors=True)
        self._errors.close()
