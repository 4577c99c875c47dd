#!/usr/bin/env python3
"""Start-up time and peak memory of Tagsmith beside a minimal window of the same toolkit.

Measures, under a private Xvfb, the time from starting each program to its window being
mapped (polling `xdotool search --onlyvisible --pid` in a tight loop) and the peak resident
memory of its process (VmHWM, the maximum RSS of /usr/bin/time -v). The Linux
build is measured beside bench/minimal_fltk.cpp, the Windows build under Wine beside
bench/minimal_win32.cpp, with a running `wineserver -p` in a prepared prefix. Each program
runs once to warm the caches and then --runs times, alternating with its minimal window;
the medians are printed. A report: it fails only when nothing could be measured.

  bench/startup.py [--runs N] [--only linux|wine] [--build-dir DIR]
"""

import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
AIM = 1.2
TIMEOUT = 30.0
# Time the window stays up after it is mapped, so that the peak memory includes its first
# drawing.
SETTLE = 0.3
# The caption of bench/minimal_fltk.cpp and bench/minimal_win32.cpp.
MINIMAL_TITLE = "Minimal"


def start_xvfb():
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-noreset", "-nolisten", "tcp",
         "-screen", "0", "1024x768x24"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        display = pipe.readline().strip()
    if not display:
        sys.exit("Xvfb did not start")
    return xvfb, ":" + display


def make_game_folder():
    """A folder with a small configuration file, so that the program opens its window."""
    game = tempfile.mkdtemp(prefix="tagsmith-startup-")
    os.makedirs(os.path.join(game, "baseq3"))
    with open(os.path.join(game, "baseq3", "q3config.cfg"), "wb") as config:
        for i in range(300):
            config.write(b'seta cl_setting%d "1"\r\n' % i)
    return game


def window_mapped(pid, title, env):
    """True once the process shows a window with this title: a message box the program
    might show instead (no configuration file, say) is not its main window."""
    found = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid),
                            "--name", "^" + re.escape(title) + "$"],
                           env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    return found.returncode == 0 and found.stdout.strip() != b""


def main_window_title(linux_dir):
    """The main window's caption, as the layout table gives it."""
    layout = subprocess.run([os.path.join(linux_dir, "tagsmith_layout")], check=True,
                            stdout=subprocess.PIPE).stdout
    return json.loads(layout)["caption"]


def peak_rss_mib(pid):
    """The peak resident memory of the process's program: VmHWM, the figure that
    /usr/bin/time -v reports as its maximum RSS. Read from /proc rather than taken from
    wait4, which would count the memory of this script, whose copy the program starts in."""
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


def measure_once(command, title, env, cwd):
    """Seconds from start to the window mapped, and the peak RSS in MiB."""
    start = time.perf_counter()
    process = subprocess.Popen(command, env=env, cwd=cwd,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mapped = None
    while time.perf_counter() - start < TIMEOUT:
        if window_mapped(process.pid, title, env):
            mapped = time.perf_counter() - start
            break
        if process.poll() is not None:
            break
    time.sleep(SETTLE)
    rss = peak_rss_mib(process.pid) if process.poll() is None else float("nan")
    process.kill()
    process.wait()
    if mapped is None:
        raise RuntimeError("no window appeared: " + " ".join(command))
    return mapped, rss


def compare(label, program, minimal, env, cwd, runs):
    """program and minimal: (command, window title)."""
    measured = {"program": [], "minimal": []}
    commands = {"program": program, "minimal": minimal}
    for run in range(runs + 1):
        for name in ("minimal", "program") if run % 2 else ("program", "minimal"):
            result = measure_once(*commands[name], env, cwd)
            if run > 0:  # the first run only warms the caches
                measured[name].append(result)
    rows = []
    for name in ("program", "minimal"):
        times = [t for t, _ in measured[name]]
        rss = [m for _, m in measured[name]]
        rows.append((name, statistics.median(times) * 1e3, min(times) * 1e3,
                     max(times) * 1e3, statistics.median(rss)))
    (_, p_ms, _, _, p_rss), (_, m_ms, _, _, m_rss) = rows
    print(f"{label}: {runs} runs each, medians")
    for name, median, low, high, rss in rows:
        print(f"  {name:<8} mapped after {median:7.1f} ms (min {low:.1f}, max {high:.1f})"
              f"   peak RSS {rss:6.1f} MiB")
    for what, ratio in (("time", p_ms / m_ms), ("memory", p_rss / m_rss)):
        verdict = "within" if ratio <= AIM else "above"
        print(f"  {what} ratio {ratio:.2f}x ({verdict} {AIM}x)")


def prepare_wine(env):
    """A fresh prefix, booted once, with a server that stays up between the runs."""
    prefix = tempfile.mkdtemp(prefix="tagsmith-wine-")
    env = dict(env, WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
    subprocess.run(["wineboot", "-i"], env=env, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # Without a window manager Wine waits 2 s whenever a top-level window closes otherwise.
    subprocess.run(["wine", "reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v", "Managed",
                    "/d", "N", "/f"], env=env, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    subprocess.run(["wineserver", "-w"], env=env, check=False)
    server = subprocess.Popen(["wineserver", "-p", "-f"], env=env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return env, prefix, server


def stop_wine(env, prefix, server):
    subprocess.run(["wineserver", "-k"], env=env, check=False,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        server.wait(timeout=10)
    except subprocess.TimeoutExpired:
        server.kill()
    shutil.rmtree(prefix, ignore_errors=True)


def existing(path):
    return path if os.path.exists(path) else None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--only", choices=("linux", "wine"))
    parser.add_argument("--build-dir", default=os.path.join(ROOT, "build"))
    args = parser.parse_args()

    linux_dir = os.path.join(args.build_dir, "linux")
    win32_dir = os.path.join(args.build_dir, "win32")
    pairs = []
    if args.only in (None, "linux"):
        pairs.append(("Linux (FLTK)", os.path.join(linux_dir, "tagsmith"),
                      os.path.join(linux_dir, "minimal_fltk"), []))
    if args.only in (None, "wine"):
        pairs.append(("Windows (Wine)", os.path.join(win32_dir, "tagsmith.exe"),
                      os.path.join(win32_dir, "minimal_win32.exe"), ["wine"]))

    title = main_window_title(linux_dir)
    xvfb, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display)
    game = make_game_folder()
    measured_any = False
    try:
        for label, program, minimal, runner in pairs:
            if not existing(minimal):
                print(f"{label}: {os.path.relpath(minimal, ROOT)} is not built; skipped")
                continue
            wine = None
            run_env = env
            if runner:
                wine = prepare_wine(env)
                run_env = wine[0]
            try:
                # Without the program the minimal window is measured against itself, which
                # still shows that the measurement works.
                program_window = (runner + [program], title)
                minimal_window = (runner + [minimal], MINIMAL_TITLE)
                if not existing(program):
                    shown = os.path.relpath(program, ROOT)
                    print(f"{label}: {shown} is not built; minimal window only")
                    program_window = minimal_window
                compare(label, program_window, minimal_window, run_env, game, args.runs)
                measured_any = True
            finally:
                if wine:
                    stop_wine(*wine)
    finally:
        shutil.rmtree(game, ignore_errors=True)
        xvfb.terminate()
        xvfb.wait()
    return 0 if measured_any else 1


if __name__ == "__main__":
    sys.exit(main())
