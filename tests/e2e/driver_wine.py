"""Drives the Windows build (tagsmith.exe) under Wine inside the harness's Xvfb.

The program runs in a Wine prefix of its own, booted once per display and shared by the
scenarios of a run (a running `wineserver -p` keeps each start well under a second). Wine
is told not to hand its windows to a window manager (there is none): then X coordinates are
Win32 screen coordinates and Wine takes the keyboard focus itself.

What the user sees is read with win32_probe.exe, built beside tagsmith.exe by the win32
preset: it runs in the same prefix and asks the windows with FindWindowA / WM_GETTEXT.
Pointer clicks and key strokes are real X events sent by xdotool.
"""

import atexit
import os
import re
import shutil
import subprocess
import tempfile
import time

PROBE_NAME = "win32_probe.exe"
START_TIMEOUT = 30.0
POLL = 0.05

# Message box button ids, as the probe asks for them (IDOK, IDYES, IDNO).
BUTTON_IDS = {"ok": 1, "yes": 6, "no": 7}
# The keys that press them, should the probe be missing: Return is the default button; in
# German message boxes "j" is Ja and "n" is Nein.
BUTTON_KEYS = {"ok": "Return", "yes": "j", "no": "n"}


def _ere_escape(text):
    """Escapes text for the POSIX extended regular expressions xdotool matches names with."""
    return re.sub(r"([\\.^$|?*+()\[\]{}])", r"\\\1", text)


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
        env = dict(base_env)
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
        self._run(["wineserver", "-w"], timeout=60)
        subprocess.Popen(["wineserver", "-p"], env=self.env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).wait(timeout=30)

    def _run(self, command, timeout):
        subprocess.run(command, env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=timeout, check=True)

    def close(self):
        if self.path is None:
            return
        subprocess.run(["wineserver", "-k"], env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=30, check=False)
        shutil.rmtree(self.path, ignore_errors=True)
        self.path = None


class Driver:
    build = "win32"

    def __init__(self, exe, session):
        self.exe = os.path.abspath(exe)
        self.session = session
        probe = os.path.join(os.path.dirname(self.exe), PROBE_NAME)
        self.probe = probe if os.path.exists(probe) else None
        self.prefix = _Prefix.for_session(session)
        # xdotool needs a UTF-8 locale, or it silently types no non-ASCII characters.
        self.x_env = dict(session.env, LC_ALL="C.UTF-8")
        self.process = None
        self.window = None

    # -- helpers ----------------------------------------------------------------------------

    def _xdotool(self, *args, check=True):
        result = subprocess.run(["xdotool", *args], env=self.x_env, capture_output=True,
                                text=True, timeout=30)
        if check and result.returncode != 0:
            raise RuntimeError(f"xdotool {' '.join(args)}: {result.stderr.strip()}")
        return result.stdout

    def _probe(self, *args):
        """The probe's answer, or None when it could not find the window."""
        if self.probe is None:
            return None
        result = subprocess.run(["wine", self.probe, *args], env=self.prefix.env,
                                capture_output=True, text=True, timeout=30)
        if result.returncode != 0:
            return None
        return result.stdout.strip()

    def _numbers(self, *args):
        answer = self._probe(*args)
        return None if answer is None else [int(part) for part in answer.split()]

    def _running(self):
        return self.process is not None and self.process.poll() is None

    def _visible_windows(self, name_pattern=None):
        """X ids of this process's visible windows, optionally with a matching name."""
        if self.process is None:
            return []
        args = ["search", "--all", "--onlyvisible", "--pid", str(self.process.pid)]
        args += ["--name", name_pattern if name_pattern is not None else ""]
        return self._xdotool(*args, check=False).split()

    def _geometry(self, window):
        out = self._xdotool("getwindowgeometry", "--shell", window, check=False)
        values = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
        try:
            return [int(values[key]) for key in ("X", "Y", "WIDTH", "HEIGHT")]
        except (KeyError, ValueError):
            return None

    def _find_main_window(self):
        """The X window whose rectangle is the main window's; several of the program's
        windows may carry its caption (the plain message does)."""
        frame = self._numbers("frame")
        if frame is None:
            return None
        left, top, right, bottom = frame
        for window in self._visible_windows():
            if self._geometry(window) == [left, top, right - left, bottom - top]:
                return window
        return None

    def _caption(self, window):
        return self._xdotool("getwindowname", window, check=False).rstrip("\n")

    def _wait_gone(self, window, timeout=5.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline and window in self._visible_windows():
            time.sleep(POLL)

    # -- the driver interface ---------------------------------------------------------------

    def start(self, game_dir):
        self.process = subprocess.Popen(["wine", self.exe], cwd=game_dir, env=self.prefix.env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + START_TIMEOUT
        while time.monotonic() < deadline and self._running():
            self.window = self._find_main_window()
            if self.window is not None:
                return
            time.sleep(POLL)

    def main_window(self):
        if self.window is not None and self.window in self._visible_windows():
            return self.window
        return None

    def client_origin(self):
        origin = self._numbers("origin")
        if origin is None:
            raise RuntimeError("the main window's client area cannot be located")
        return origin[0], origin[1]

    def find_dialog(self, caption, timeout=5.0):
        deadline = time.monotonic() + timeout
        while True:
            for window in self._visible_windows(f"^{_ere_escape(caption)}$"):
                if window != self.window:
                    return window
            if time.monotonic() >= deadline or not self._running():
                return None
            time.sleep(POLL)

    def dialog_text(self, dialog):
        answer = self._probe("dialog", self._caption(dialog))
        if answer is None:
            return None
        return bytes.fromhex(answer).decode("cp1252", errors="replace")

    def answer(self, dialog, button):
        rect = self._numbers("button", self._caption(dialog), str(BUTTON_IDS[button]))
        if rect is not None:
            left, top, right, bottom = rect
            self._xdotool("mousemove", str((left + right) // 2), str((top + bottom) // 2),
                          "click", "1")
        else:
            self._xdotool("windowfocus", "--sync", dialog)
            self._xdotool("key", BUTTON_KEYS[button])
        self._wait_gone(dialog)

    def edit_text(self):
        answer = self._probe("edit")
        return None if answer is None else bytes.fromhex(answer).decode("latin-1")

    def exited(self, timeout):
        if self.process is None:
            return None
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            return None

    def stop(self):
        if self._running():
            self.process.kill()
            self.process.wait(timeout=10)
        self.process = None
        self.window = None
