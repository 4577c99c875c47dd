#!/usr/bin/env python3
"""Runs Tagsmith's end-to-end scenarios against one build in a private X server.

  run_e2e.py --build linux|win32 --exe PATH --layout PATH_TO_LAYOUT_TOOL
             [--screenshot OUT.png] [-k SUBSTRING]

Prints PASS/FAIL/SKIP per scenario and a closing count, with the checks the build's driver
could not make (a text it cannot read); exits non-zero if any scenario failed.
"""

from __future__ import annotations

import argparse
import importlib
import json
import os
import subprocess
import sys
import tempfile
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from scenarios import SCENARIOS, Context, Layout, Skipped  # noqa: E402
from xsession import XSession  # noqa: E402

DRIVERS = {'linux': 'driver_fltk', 'win32': 'driver_wine'}


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--build', choices=sorted(DRIVERS), required=True)
    parser.add_argument('--exe', required=True)
    parser.add_argument('--layout', required=True)
    parser.add_argument('--screenshot')
    parser.add_argument('-k', dest='pattern', default='')
    args = parser.parse_args()

    layout = Layout(json.loads(subprocess.run([args.layout], check=True, capture_output=True)
                               .stdout.decode('utf-8')))
    Driver = importlib.import_module(DRIVERS[args.build]).Driver
    chosen = [s for s in SCENARIOS if args.pattern in s.__name__]
    screenshot = os.path.abspath(args.screenshot) if args.screenshot else None

    passed = failed = skipped = 0
    not_made: dict[str, int] = {}
    with XSession() as session:
        for run in chosen:
            with tempfile.TemporaryDirectory(prefix='tagsmith-game-') as game_dir:
                driver = Driver(args.exe, session)
                ctx = Context(driver, session, layout, game_dir, screenshot)
                try:
                    run(ctx)
                    count = len(ctx.not_made)
                    unmade = f' ({count} check{"s" * (count != 1)} not made)' if count else ''
                    print(f'PASS {run.__name__}{unmade}', flush=True)
                    passed += 1
                except Skipped as reason:
                    print(f'SKIP {run.__name__}: {reason}', flush=True)
                    skipped += 1
                except AssertionError as error:
                    print(f'FAIL {run.__name__}: {error}', flush=True)
                    failed += 1
                except Exception as error:  # a broken tool is a failed scenario, not a crash
                    print(f'FAIL {run.__name__}: {type(error).__name__}: {error}', flush=True)
                    traceback.print_exc()
                    failed += 1
                finally:
                    driver.stop()
                    for what in ctx.not_made:
                        not_made[what] = not_made.get(what, 0) + 1
    print(f'e2e-{args.build}: {passed} passed, {failed} failed, {skipped} skipped; '
          f'checks not made, for want of a readable text: {sum(not_made.values())}')
    for what, count in sorted(not_made.items()):
        print(f'  not checked {count}x: {what}')
    return 1 if failed or not chosen else 0


if __name__ == '__main__':
    sys.exit(main())
