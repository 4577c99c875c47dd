#!/usr/bin/env python3
"""The time of one redraw of the name field and of the preview, in each build, and of a key.

Runs the drawing benchmark of each build under a private Xvfb: build/linux/drawing_bench
(FLTK) and build/win32/drawing_bench.exe under Wine, in a fresh prefix. Each times the
redraw of the program's field, of the toolkit's own field with the same text (what the
toolkit costs by itself), and of the preview, with a pasted name of 1 KB, 100 KB and 1 MB
(two '^' codes in seven bytes) and the caret at its end; medians. The FLTK build also types
a key at the end of each name, with the preview shown, and into the toolkit's own field: the
processor time of the key until all is drawn, medians; and Backspace the same way. A report:
it fails only when nothing could be measured.

  bench/drawing.py [--only linux|wine] [--build-dir DIR]
"""

import argparse
import os
import subprocess
import sys

from startup import ROOT, prepare_wine, start_xvfb, stop_wine

AIM_MS = 16.0  # a frame at 60 Hz
TIMEOUT = 300
TYPING_AIM = 1.2  # a key into the name field, against the toolkit's own field
NAMES = {"field": "name field", "plain-field": "toolkit's field", "preview": "preview"}
TYPING = {"typing-field": "name field", "typing-plain": "toolkit's field"}
BACKSPACE = {"backspace-field": "name field", "backspace-plain": "toolkit's field"}


def run(command, env):
    """The rows the benchmark printed: (what, bytes, milliseconds)."""
    done = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                          timeout=TIMEOUT)
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(command)} failed ({done.returncode})")
    rows = []
    for line in done.stdout.decode("ascii", "replace").splitlines():
        what, size, ms = line.split()
        rows.append((what, int(size), float(ms)))
    return rows


def size_label(size):
    return f"{size >> 20} MB" if size >= 1 << 20 else f"{size >> 10} KB"


def report(label, rows):
    print(f"{label}: one redraw, median ms")
    print(f"  {'':<16}{'1 KB':>10}{'100 KB':>10}{'1 MB':>10}")
    for what in NAMES:
        times = {size: ms for name, size, ms in rows if name == what}
        cells = "".join(f"{times[size]:>10.2f}" for size in sorted(times))
        print(f"  {NAMES[what]:<16}{cells}")
    largest = {name: max((size, ms) for n, size, ms in rows if n == name) for name in NAMES}
    for what in ("field", "preview"):
        size, ms = largest[what]
        verdict = "within" if ms <= AIM_MS else "above"
        alone = ""
        if what == "field" and ms > AIM_MS:
            alone = f" (the toolkit's own field: {largest['plain-field'][1]:.0f} ms)"
        print(f"  {NAMES[what]} at {size_label(size)}: {verdict} the aim of {AIM_MS:g} ms{alone}")
    for keys, what in ((TYPING, "one key typed"), (BACKSPACE, "Backspace")):
        report_keys(label, rows, keys, what)


def report_keys(label, rows, keys, what):
    typed = {(name, size): ms for name, size, ms in rows if name in keys}
    if not typed:
        return
    field, plain = keys
    sizes = sorted({size for _, size in typed})
    print(f"{label}: {what} at the end, preview shown, median ms of processor time")
    print(f"  {'':<16}" + "".join(f"{size_label(size):>10}" for size in sizes))
    for name in keys:
        print(f"  {keys[name]:<16}" + "".join(f"{typed[(name, size)]:>10.2f}" for size in sizes))
    ratios = [typed[(field, size)] / typed[(plain, size)] for size in sizes]
    print(f"  {'ratio':<16}" + "".join(f"{ratio:>9.2f}x" for ratio in ratios))
    verdict = "within" if ratios[-1] <= TYPING_AIM else "above"
    print(f"  {what} at {size_label(sizes[-1])}: {verdict} the aim of {TYPING_AIM:g}x")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--only", choices=("linux", "wine"))
    parser.add_argument("--build-dir", default=os.path.join(ROOT, "build"))
    args = parser.parse_args()

    builds = []
    if args.only in (None, "linux"):
        builds.append(("Linux (FLTK)", os.path.join(args.build_dir, "linux", "drawing_bench"), []))
    if args.only in (None, "wine"):
        builds.append(("Windows (Wine)",
                       os.path.join(args.build_dir, "win32", "drawing_bench.exe"), ["wine"]))

    xvfb, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display)
    measured_any = False
    try:
        for label, program, runner in builds:
            if not os.path.exists(program):
                print(f"{label}: {os.path.relpath(program, ROOT)} is not built; skipped")
                continue
            wine = prepare_wine(env) if runner else None
            try:
                report(label, run(runner + [program], wine[0] if wine else env))
                measured_any = True
            except (RuntimeError, subprocess.TimeoutExpired, ValueError) as error:
                print(f"{label}: {error}")
            finally:
                if wine:
                    stop_wine(*wine)
    finally:
        xvfb.terminate()
        xvfb.wait()
    return 0 if measured_any else 1


if __name__ == "__main__":
    sys.exit(main())
