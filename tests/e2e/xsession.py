"""A private X server for one end-to-end run, and the helpers scenarios and drivers use on it.

Xvfb picks a free display itself (-displayfd), so parallel runs do not collide, and keeps its
keymap for the whole run (-noreset). The German keymap puts ä ö ü ß on real keys, so xdotool
types them directly instead of remapping a spare key on the fly.
"""

from __future__ import annotations

import ctypes
import ctypes.util
import os
import re
import shutil
import subprocess
import time

SCREEN = (1024, 768)


class XError(RuntimeError):
    pass


def ere_escape(text: str) -> str:
    """Escapes text for the POSIX extended regular expressions xdotool search takes."""
    return re.sub(r'([.\[\]()*+?{}|^$\\])', r'\\\1', text)


class Image:
    """An RGB screenshot: pixel(x, y) -> (r, g, b)."""

    def __init__(self, width: int, height: int, data: bytes):
        self.width, self.height, self.data = width, height, data

    def pixel(self, x: int, y: int) -> tuple[int, int, int]:
        at = (y * self.width + x) * 3
        return tuple(self.data[at:at + 3])

    def pixels(self, left: int, top: int, width: int, height: int):
        for y in range(max(top, 0), min(top + height, self.height)):
            for x in range(max(left, 0), min(left + width, self.width)):
                yield self.pixel(x, y)


def _parse_ppm(raw: bytes) -> Image:
    # P6 <width> <height> <maxval> followed by one whitespace byte and the pixels.
    fields, at = [], 0
    while len(fields) < 4:
        while raw[at:at + 1].isspace():
            at += 1
        if raw[at:at + 1] == b'#':
            at = raw.index(b'\n', at)
            continue
        end = at
        while not raw[end:end + 1].isspace():
            end += 1
        fields.append(raw[at:end])
        at = end
    if fields[0] != b'P6' or fields[3] != b'255':
        raise XError('unexpected screenshot format')
    width, height = int(fields[1]), int(fields[2])
    return Image(width, height, raw[at + 1:at + 1 + width * height * 3])


def end_process(process: subprocess.Popen | None) -> None:
    """Ends a process that is still running: asked first, then forced."""
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


class XSession:
    """Xvfb with a German keyboard; close() (or leaving the with block) ends it."""

    def __init__(self):
        for tool in ('Xvfb', 'xdotool', 'import', 'setxkbmap', 'xclip'):
            if shutil.which(tool) is None:
                raise XError(f'{tool} is not installed (scripts/install-deps.sh all)')
        read_end, write_end = os.pipe()
        self._server = subprocess.Popen(
            ['Xvfb', '-displayfd', str(write_end), '-noreset', '-nolisten', 'tcp',
             '-screen', '0', f'{SCREEN[0]}x{SCREEN[1]}x24'],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            self._server.kill()
            raise XError('Xvfb did not start')
        self.display = ':' + number
        # xdotool sends no non-ASCII characters under the C locale, and says nothing of it.
        self.env = dict(os.environ, DISPLAY=self.display, LC_ALL='C.UTF-8')
        self.env.pop('XAUTHORITY', None)
        self.run('setxkbmap', 'de', 'nodeadkeys')

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        end_process(self._server)

    # -- running tools on the display ---------------------------------------------------
    def run(self, *argv: str, check: bool = True, timeout: float = 10) -> str:
        done = subprocess.run(argv, env=self.env, capture_output=True, timeout=timeout)
        if check and done.returncode != 0:
            raise XError(f'{" ".join(argv)}: exit {done.returncode}: '
                         f'{done.stderr.decode(errors="replace").strip()}')
        return done.stdout.decode(errors='replace')

    def xdotool(self, *args: str, check: bool = True) -> str:
        return self.run('xdotool', *args, check=check)

    # -- windows --------------------------------------------------------------------------
    def search(self, name_regex: str = '.', pid: int | None = None) -> list[str]:
        """Ids of the visible windows whose name matches (extended regular expression)."""
        args = ['search', '--onlyvisible']
        if pid is not None:
            args += ['--all', '--pid', str(pid)]
        out = self.xdotool(*args, '--name', name_regex, check=False)
        return [line for line in out.split() if line.isdigit()]

    def is_visible(self, window: str) -> bool:
        return window in self.search()

    def window_name(self, window: str) -> str | None:
        done = subprocess.run(['xdotool', 'getwindowname', window], env=self.env,
                              capture_output=True)
        return done.stdout.decode('utf-8', 'replace').rstrip('\n') if done.returncode == 0 else None

    def geometry(self, window: str) -> tuple[int, int, int, int]:
        """Screen position and size of a window: (x, y, width, height)."""
        values = dict(line.split('=', 1) for line in
                      self.xdotool('getwindowgeometry', '--shell', window).split())
        return int(values['X']), int(values['Y']), int(values['WIDTH']), int(values['HEIGHT'])

    def focus(self, window: str) -> None:
        # There is no window manager: windowactivate fails, windowfocus works.
        self.xdotool('windowfocus', '--sync', window, check=False)

    def close_window(self, window: str) -> None:
        """Asks a window to close as a window manager's close box does (WM_DELETE_WINDOW)."""
        x11 = ctypes.CDLL(ctypes.util.find_library('X11') or 'libX11.so.6')
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                   ctypes.c_void_p]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

        class ClientMessage(ctypes.Structure):  # XClientMessageEvent, padded to an XEvent
            _fields_ = [('type', ctypes.c_int), ('serial', ctypes.c_ulong),
                        ('send_event', ctypes.c_int), ('display', ctypes.c_void_p),
                        ('window', ctypes.c_ulong), ('message_type', ctypes.c_ulong),
                        ('format', ctypes.c_int), ('data', ctypes.c_long * 5),
                        ('pad', ctypes.c_long * 24)]

        display = x11.XOpenDisplay(self.display.encode())
        if not display:
            raise XError(f'cannot open display {self.display}')
        try:
            event = ClientMessage()
            event.type = 33  # ClientMessage
            event.display = display
            event.window = int(window)
            event.message_type = x11.XInternAtom(display, b'WM_PROTOCOLS', 0)
            event.format = 32
            event.data[0] = x11.XInternAtom(display, b'WM_DELETE_WINDOW', 0)
            event.data[1] = 0  # CurrentTime
            x11.XSendEvent(display, int(window), 0, 0, ctypes.byref(event))
            x11.XFlush(display)
        finally:
            x11.XCloseDisplay(display)

    # -- pointer and keyboard -------------------------------------------------------------
    def click(self, x: int, y: int) -> None:
        # Move and click in one call: mousemove --sync hangs when the pointer is already there.
        self.xdotool('mousemove', str(x), str(y), 'click', '1')

    def move_pointer(self, x: int, y: int) -> None:
        self.xdotool('mousemove', str(x), str(y), check=False)

    def drag(self, x1: int, y1: int, x2: int, y2: int) -> None:
        """Presses the left button at one point, moves to the other in steps, and releases."""
        self.xdotool('mousemove', str(x1), str(y1), 'mousedown', '1')
        for step in (1, 2, 3):
            self.xdotool('mousemove', str(x1 + (x2 - x1) * step // 3), str(y2), 'sleep', '0.05')
        self.xdotool('mouseup', '1')

    def type(self, text: str) -> None:
        self.xdotool('type', '--delay', '30', text)

    def key(self, *keys: str) -> None:
        self.xdotool('key', '--delay', '30', *keys)

    def paste(self, data: bytes, settle: float = 0.3, once: bool = False) -> bool:
        """Puts data on the clipboard (as UTF-8 text, bytes as they are) and presses Ctrl+V in
        the window that has the keyboard. The clipboard's owner, xclip, ends `settle` seconds
        afterwards (a long text takes the receiver a while). With `once` it serves one paste
        and ends by itself; the result says whether it had by then, that is, whether the
        receiver took (or refused) the whole transfer."""
        owner = subprocess.Popen(['xclip', '-quiet', *(['-loops', '1'] if once else []),
                                  '-selection', 'clipboard', '-t', 'UTF8_STRING', '-i'],
                                 env=self.env, stdin=subprocess.PIPE,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            owner.stdin.write(data)
            owner.stdin.close()
            time.sleep(0.3)  # until it owns the clipboard
            self.key('ctrl+v')
            time.sleep(settle)  # until the paste is taken
            return owner.poll() is not None
        finally:
            end_process(owner)

    # -- pictures -------------------------------------------------------------------------
    def screenshot(self) -> Image:
        done = subprocess.run(['import', '-window', 'root', '-depth', '8', 'ppm:-'],
                              env=self.env, capture_output=True, timeout=20)
        if done.returncode != 0:
            raise XError('import failed: ' + done.stderr.decode(errors='replace'))
        return _parse_ppm(done.stdout)

    def save_screenshot(self, path: str, left: int, top: int, width: int, height: int) -> None:
        self.run('import', '-window', 'root', '-crop', f'{width}x{height}+{left}+{top}',
                 '+repage', '-strip', path, timeout=20)


def wait_for(condition, timeout: float, interval: float = 0.05):
    """Polls condition() until it returns something true or the time is up; returns it."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result or time.monotonic() >= deadline:
            return result
        time.sleep(interval)
