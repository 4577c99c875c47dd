"""Drives the Windows build (tagsmith.exe) under Wine inside the harness's Xvfb.

The program runs in a Wine prefix of its own, booted once per display and shared by the
scenarios of a run (a running `wineserver -p` keeps each start well under a second). Wine
is told not to hand its windows to a window manager (there is none): then X coordinates are
Win32 screen coordinates and Wine takes the keyboard focus itself.

What the user sees is read with win32_probe.exe, built beside tagsmith.exe by the win32
preset: it runs in the same prefix and asks the windows with FindWindowA / WM_GETTEXT.
Pointer clicks and key strokes are real X events sent by xdotool.

The game's home is %APPDATA%\\Quake3 in the prefix, which Wine sets itself: the driver empties
it before and after each scenario, as the prefix outlives them.
"""

from __future__ import annotations

import atexit
import contextlib
import glob
import os
import shutil
import subprocess
import tempfile

from opener import StandInOpener
from xsession import XSession, ere_escape, wait_for

PROBE_NAME = "win32_probe.exe"
START_TIMEOUT = 30.0

# Message box button ids, as the probe asks for them (IDOK, IDYES, IDNO).
BUTTON_IDS = {"ok": 1, "yes": 6, "no": 7}
# The keys that press them, should the probe be missing: Return is the default button; in
# German message boxes "j" is Ja and "n" is Nein.
BUTTON_KEYS = {"ok": "Return", "yes": "j", "no": "n"}


class _Prefix:
    """A booted Wine prefix with a persistent wineserver, for one X display."""

    _by_display = {}

    @classmethod
    def for_session(cls, session):
        display = session.env.get("DISPLAY", "")
        prefix = cls._by_display.get(display)
        if prefix is None:
            prefix = cls(dict(session.env))
            cls._by_display[display] = prefix
        return prefix

    def __init__(self, base_env):
        self.path = tempfile.mkdtemp(prefix="tagsmith-wine-")
        # Given to every Wine process, Wine's own services included, which start with the first.
        self.opener = StandInOpener()
        env = self.opener.env(base_env)
        env.update(
            WINEPREFIX=self.path,
            WINEDEBUG="-all",
            # German button texts ("Ja", "Nein"); the ANSI code page is 1252 either way.
            LC_ALL="de_DE.UTF-8",
            # No Mono or Gecko installer dialogs, no menu entries written to the home folder.
            WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d",
        )
        self.env = env
        atexit.register(self.close)
        self._run(["wineboot", "-i"], timeout=120)
        # Without a window manager, managed windows stall on closing and lose key strokes.
        self._run(["wine", "reg", "add", r"HKCU\Software\Wine\X11 Driver",
                   "/v", "Managed", "/d", "N", "/f"], timeout=60)
        # winebrowser, which opens web and mail addresses, is to use xdg-open for both: by
        # default it tries xdg-email and others for mail first.
        for kind in ("Browsers", "Mailers"):
            self._run(["wine", "reg", "add", r"HKCU\Software\Wine\WineBrowser",
                       "/v", kind, "/d", "xdg-open", "/f"], timeout=60)
        self._run(["wineserver", "-w"], timeout=60)
        subprocess.Popen(["wineserver", "-p"], env=self.env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).wait(timeout=30)

    def roaming(self) -> str:
        """The prefix's %APPDATA%: drive_c/users/<user>/AppData/Roaming."""
        found = [path for path in glob.glob(os.path.join(self.path, "drive_c", "users", "*",
                                                         "AppData", "Roaming"))
                 if os.sep + "Public" + os.sep not in path]
        if len(found) != 1:
            raise RuntimeError(f"no single AppData\\Roaming folder in the prefix: {found}")
        return found[0]

    def _run(self, command, timeout):
        subprocess.run(command, env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=timeout, check=True)

    def run(self, command, timeout: float = 60, check: bool = True):
        """Runs a Wine command in the prefix (reg add, reg delete); its services would hold a
        pipe open, so it gets none."""
        subprocess.run(command, env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=timeout, check=check)

    def close(self):
        if self.path is None:
            return
        subprocess.run(["wineserver", "-k"], env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=30, check=False)
        shutil.rmtree(self.path, ignore_errors=True)
        self.path = None


class Driver:
    build = "win32"

    def __init__(self, exe: str, session: XSession):
        self.exe = os.path.abspath(exe)
        self.session = session
        probe = os.path.join(os.path.dirname(self.exe), PROBE_NAME)
        self.probe = probe if os.path.exists(probe) else None
        self.prefix = _Prefix.for_session(session)
        self.process: subprocess.Popen | None = None
        self.window: str | None = None
        self._keys: list[str] = []  # the registry keys a scenario added
        self._folders: list[str] = []  # the folders of the installs it made
        self._forget_game_home()

    # -- helpers ----------------------------------------------------------------------------

    def _probe(self, *args: str) -> str | None:
        """The probe's answer, or None when it could not find the window."""
        if self.probe is None:
            return None
        # Into a file, not a pipe: the first Wine program in a prefix starts Wine's own
        # services, which inherit its output and would hold a pipe open long after it ended.
        with tempfile.TemporaryFile() as out:
            result = subprocess.run(["wine", self.probe, *args], env=self.prefix.env,
                                    stdout=out, stderr=subprocess.DEVNULL, timeout=30)
            out.seek(0)
            answer = out.read().decode("ascii", "replace").strip()
        return answer if result.returncode == 0 else None

    def _numbers(self, *args: str) -> list[int] | None:
        answer = self._probe(*args)
        return None if answer is None else [int(part) for part in answer.split()]

    def _running(self) -> bool:
        return self.process is not None and self.process.poll() is None

    def _windows(self, name_regex: str = ".") -> list[str]:
        return self.session.search(name_regex, pid=self.process.pid) if self.process else []

    def _find_main_window(self) -> str | None:
        """The X window whose rectangle is the main window's: the plain message carries the
        same caption, so the caption alone does not tell them apart."""
        frame = self._numbers("frame")
        if frame is None:
            return None
        left, top, right, bottom = frame
        for window in self._windows():
            if self.session.geometry(window) == (left, top, right - left, bottom - top):
                return window
        return None

    def _forget_game_home(self) -> None:
        shutil.rmtree(self.game_home(), ignore_errors=True)

    def _registry_add(self, key: str, value: str, data: str) -> None:
        # In a 64-bit prefix a 32-bit program's HKLM\SOFTWARE is the 32-bit view, which
        # /reg:32 writes; the user's Software is the same in both.
        view = ["/reg:32"] if key.startswith("HKLM") else []
        self.prefix.run(["wine", "reg", "add", key, "/v", value, "/d", data, "/f", *view])
        self._keys.append(key)

    def _install_folder(self) -> str:
        folder = tempfile.mkdtemp(prefix="tagsmith-install-")
        self._folders.append(folder)
        return folder

    def _forget_installs(self) -> None:
        for key in self._keys:
            view = ["/reg:32"] if key.startswith("HKLM") else []
            self.prefix.run(["wine", "reg", "delete", key, "/f", *view], check=False)
        self._keys = []
        for folder in self._folders:
            shutil.rmtree(folder, ignore_errors=True)
        self._folders = []

    # -- the driver interface ---------------------------------------------------------------

    SHOP_GAME = ("steamapps", "common", "Quake 3 Arena")

    def known_place(self, kind: str) -> str | None:
        """Makes an install of this kind known to Windows as its installer would (registry
        keys, or the Store's folder in the prefix) and returns its folder, which holds no file
        yet; None for a kind Windows has not. stop() forgets it again."""
        if kind == "shop":
            folder = self._install_folder()
            self._registry_add(r"HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall"
                               r"\Steam App 2200", "InstallLocation", self.native_path(folder))
            return folder
        if kind in ("shop_client", "shop_library"):
            client = self._install_folder()
            # As the client writes it: with '/'.
            self._registry_add(r"HKCU\Software\Valve\Steam", "SteamPath",
                               self.native_path(client).replace("\\", "/"))
            if kind == "shop_client":
                return os.path.join(client, *self.SHOP_GAME)
            library = self._install_folder()
            escaped = self.native_path(library).replace("\\", "\\\\")
            os.makedirs(os.path.join(client, "steamapps"))
            with open(os.path.join(client, "steamapps", "libraryfolders.vdf"), "w") as f:
                f.write('"libraryfolders"\n{\n\t"1"\n\t{\n\t\t"path"\t\t"' + escaped
                        + '"\n\t}\n}\n')
            return os.path.join(library, *self.SHOP_GAME)
        if kind == "gog":
            folder = self._install_folder()
            self._registry_add(r"HKLM\SOFTWARE\GOG.com\Games\1441704920", "PATH",
                               self.native_path(folder))
            return folder
        if kind == "store":
            folder = os.path.join(self.prefix.path, "drive_c", "Program Files",
                                  "ModifiableWindowsApps")
            self._folders.append(folder)
            return os.path.join(folder, "Quake 3", "EN")
        return None

    def split_home(self) -> tuple[str, str | None]:
        """The maintained engine's home where it keeps a mod's configuration apart from the
        mod's packs, and the base the packs lie in (None: the start folder): %APPDATA%\\Quake3,
        and the install folder the program is started in."""
        return self.game_home(), None

    def game_home(self) -> str:
        """The folder the game keeps its own configuration in: %APPDATA%\\Quake3."""
        return os.path.join(self.prefix.roaming(), "Quake3")

    def native_path(self, path: str) -> str:
        """A path of this machine as the program reads it: Wine's drive Z: is its root, and C:
        the prefix's drive_c."""
        path = os.path.abspath(path)
        drive_c = os.path.join(self.prefix.path, "drive_c")
        if path.startswith(drive_c + os.sep):
            return "C:" + path[len(drive_c):].replace("/", "\\")
        return "Z:" + path.replace("/", "\\")

    def native_paths(self, text: str) -> str:
        """A text of the program that names paths (in the Linux build's words), as it names
        them here."""
        return text.replace("/", "\\")

    def start(self, cwd: str, args: tuple[str, ...] = (), window: bool = True) -> None:
        """Starts the program in cwd; waits for the main window unless `window` is false (a
        start that only shows a box)."""
        self.prefix.opener.forget()  # the prefix, and so the stand-in, outlives a scenario
        self.process = subprocess.Popen(["wine", self.exe, *args], cwd=cwd, env=self.prefix.env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if not window:
            self.window = None
            return

        def mapped():
            if not self._running():
                return "exited"
            return self._find_main_window()

        found = wait_for(mapped, START_TIMEOUT)
        self.window = found if found and found != "exited" else None

    def main_window(self) -> str | None:
        if self.window is not None and self.session.is_visible(self.window):
            return self.window
        return None

    def client_origin(self) -> tuple[int, int]:
        # Unmanaged Wine windows hold their frame and caption: the probe asks for the client.
        origin = self._numbers("origin")
        if origin is None:
            raise RuntimeError("the main window's client area cannot be located")
        return origin[0], origin[1]

    def find_dialog(self, caption: str, timeout: float = 5.0) -> str | None:
        def dialog():
            found = [w for w in self._windows(f"^{ere_escape(caption)}$") if w != self.window]
            if found and self.window is None:
                # The main window has the same caption, and a start that waited for no window
                # does not know it.
                main = self._find_main_window()
                found = [w for w in found if w != main]
            return found[0] if found else None
        return wait_for(dialog, timeout)

    def dialog_text(self, dialog: str) -> str | None:
        caption = self.session.window_name(dialog)
        answer = self._probe("dialog", caption) if caption is not None else None
        return None if answer is None else bytes.fromhex(answer).decode("cp1252", "replace")

    def answer(self, dialog: str, button: str) -> None:
        caption = self.session.window_name(dialog) or ""
        rect = self._numbers("button", caption, str(BUTTON_IDS[button]))
        if rect is not None:
            left, top, right, bottom = rect
            self.session.click((left + right) // 2, (top + bottom) // 2)
        else:
            self.session.focus(dialog)
            self.session.key(BUTTON_KEYS[button])
        if not wait_for(lambda: not self.session.is_visible(dialog), 5):
            raise AssertionError(f'dialog {dialog} did not close on "{button}"')

    def edit_text(self) -> str | None:
        answer = self._probe("edit")
        return None if answer is None else bytes.fromhex(answer).decode("latin-1")

    def edit_selection(self) -> tuple[int, int] | None:
        """The ends of the field's selection, in order (the same for a caret alone)."""
        numbers = self._numbers("selection")
        return None if numbers is None else (numbers[0], numbers[1])

    def press_in_dialog(self, dialog: str, key: str) -> None:
        """Presses a key in the dialog, and waits until it goes."""
        self.session.focus(dialog)
        self.session.key(key)
        if not wait_for(lambda: not self.session.is_visible(dialog), 5):
            raise AssertionError(f'dialog {dialog} did not close on {key}')

    def error_output(self) -> str | None:
        """A Windows program without a console writes nothing to standard error."""
        return None

    def program_pid(self) -> int:
        """The program's process id as Windows programs see it (Wine's own numbers)."""
        numbers = self._numbers("pid")
        if not numbers:
            raise RuntimeError("the probe cannot tell the program's process id")
        return numbers[0]

    def opened(self, timeout: float = 5.0) -> list[str]:
        return self.prefix.opener.calls(timeout)

    @contextlib.contextmanager
    def held_elsewhere(self, path: str):
        """While the `with` lasts, another program holds the file as Windows tells it: the probe
        keeps it open without sharing."""
        if self.probe is None:
            raise RuntimeError(f"{PROBE_NAME} is missing beside the program")
        with tempfile.TemporaryFile() as out:
            holder = subprocess.Popen(["wine", self.probe, "hold", self.native_path(path)],
                                      env=self.prefix.env, stdout=out,
                                      stderr=subprocess.DEVNULL)

            def held():
                out.seek(0)
                return b"held" in out.read() or holder.poll() is not None
            try:
                if not wait_for(held, START_TIMEOUT) or holder.poll() is not None:
                    raise RuntimeError(f"the probe could not hold {path}")
                yield
            finally:
                holder.kill()
                holder.wait(timeout=10)

    @contextlib.contextmanager
    def write_protected(self, path: str):
        """While the `with` lasts, the file is read-only, as `attrib +r` makes it."""
        self.prefix.run(["wine", "attrib", "+r", self.native_path(path)])
        try:
            yield
        finally:
            self.prefix.run(["wine", "attrib", "-r", self.native_path(path)], check=False)

    def exited(self, timeout: float) -> int | None:
        if self.process is None:
            return None
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            return None

    def stop(self) -> None:
        if self._running():
            self.process.kill()
            self.process.wait(timeout=10)
        self.process = None
        self.window = None
        self._forget_game_home()
        self._forget_installs()
