#!/usr/bin/env python3
"""The system calls of one load and of one "Speichern" click of a 20 KB file, beside the
minimal safe load and save (bench/safe_file.h), as `strace -f` counts them.

Runs build/linux/save_calls under strace once for each and counts the calls between its two
marks, by name. A report: it fails only when strace or the program is missing.

  bench/save_calls.py [--build-dir DIR] [--list load|click|safe-load|safe-save]
"""

import argparse
import collections
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MARK = "tagsmith-bench-mark"
RUNS = (("load", "safe-load", "load"), ("click", "safe-save", "Speichern click"))
# The most calls each may make, where an aim is set.
AIMS = {"click": 25}
CALL = re.compile(r"^\d+\s+([a-z_0-9]+)\(")


def calls(program, what):
    """The calls between the marks, in order: (name, the whole line)."""
    with tempfile.TemporaryDirectory() as folder:
        log = os.path.join(folder, "trace")
        subprocess.run(["strace", "-f", "-o", log, program, what], check=True,
                       stdout=subprocess.DEVNULL)
        inside, found = False, []
        with open(log, encoding="utf-8", errors="replace") as trace:
            for line in trace:
                if MARK in line:
                    if inside:
                        break
                    inside = True
                    continue
                match = CALL.match(line)
                if inside and match:
                    found.append((match.group(1), line.split(" ", 1)[1].rstrip()))
        return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-dir", default=os.path.join(ROOT, "build", "linux"))
    parser.add_argument("--list", help="print every call of one run")
    args = parser.parse_args()
    program = os.path.join(args.build_dir, "save_calls")
    if not shutil.which("strace") or not os.path.exists(program):
        print("system calls: strace or save_calls is missing; not counted")
        return 1
    if args.list:
        for _, line in calls(program, args.list):
            print(line)
        return 0
    print("system calls of 20 KB, as strace -f counts them")
    for subject, floor, label in RUNS:
        ours, safe = calls(program, subject), calls(program, floor)
        tally = collections.Counter(name for name, _ in ours)
        aim = AIMS.get(subject)
        mark = f", {'within' if len(ours) <= aim else 'above'} the aim of {aim}" if aim else ""
        print(f"  {label}: {len(ours)} calls, the minimal safe one {len(safe)}{mark}")
        print("    " + ", ".join(f"{name} {count}" for name, count in sorted(tally.items())))
    return 0


if __name__ == "__main__":
    sys.exit(main())
