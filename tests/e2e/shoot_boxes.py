#!/usr/bin/env python3
"""Takes a picture of every box a save (and a start) can show, on each build, for a reader to
look at: the questions, the messages and the errors, each brought by a setup of its own.

  shoot_boxes.py --out DIR [--linux-exe build/linux/tagsmith]
                 [--win32-exe build/win32/tagsmith.exe] [--layout build/linux/tagsmith_layout]
                 [--build linux|win32] [-k SUBSTRING]

Writes DIR/<build>-<box>.png, each the box alone as the screen shows it, and a line per box. A
box is one row of BOXES: its name, the caption it comes with, and what brings it: what the game
folder holds and what the player does until it shows. It checks nothing; the end-to-end
scenarios do (run_e2e.py), through the same drivers.
"""

from __future__ import annotations

import argparse
import contextlib
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass
from typing import Callable

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from scenarios import (CONFIG, LATER_RELEASE_PACK, LATER_RELEASE_PACK_BYTES,  # noqa: E402
                       ORIGINAL_CONFIG, SAVED_LINES, Context, Layout, RunningCopy, name_line)
from xsession import XSession  # noqa: E402

QUESTION = 'kQuestionCaption'
TITLE = 'kAppTitle'
INFO = 'kInfoCaption'
PAINT_WAIT = 0.4  # how long a box that has just come up may take to draw itself


@dataclass
class Shot:
    """What a box's setup gets: the scenarios' context, and a stack for what it must undo once
    the picture is taken (a process it started, a file it locked)."""
    ctx: Context
    undo: contextlib.ExitStack


@dataclass
class Box:
    name: str
    caption: str  # its key in messages.h
    bring: Callable[[Shot], None]  # returns once the box is on its way
    builds: tuple[str, ...] = ('linux', 'win32')  # where the setup can bring it


# -- what brings a box --------------------------------------------------------------------------
def typed(shot: Shot, name: str, white: bool = True) -> None:
    """The name typed, and the white code clicked after it unless `white` is false."""
    if name:
        shot.ctx.session.type(name)
    if white:
        shot.ctx.click_colour('Weiß')


def save_after(prepare: Callable[[Shot], None], name: str = 'Player', white: bool = True,
               answers: tuple[tuple[str, str], ...] = ()) -> Callable[[Shot], None]:
    """Prepares the game folder (and starts the program), types the name, clicks "Speichern"
    and answers the boxes that come before the one to be taken: (caption key, answer)."""
    def bring(shot: Shot) -> None:
        prepare(shot)
        typed(shot, name, white)
        shot.ctx.click_command('Speichern')
        for caption, answer in answers:
            dialog = shot.ctx.expect_dialog(shot.ctx.layout.text(caption))
            shot.ctx.driver.answer(dialog, answer)
    return bring


def in_game_folder(shot: Shot) -> None:
    shot.ctx.start_in_game_folder()


def of_release_1_32(shot: Shot) -> None:
    shot.ctx.write(LATER_RELEASE_PACK, LATER_RELEASE_PACK_BYTES)
    shot.ctx.start_in_game_folder()


def with_mods(*mods: str) -> Callable[[Shot], None]:
    def prepare(shot: Shot) -> None:
        for folder in ('baseq3', *mods):
            shot.ctx.write(f'{folder}/{folder}-pak0.pk3', LATER_RELEASE_PACK_BYTES)
            shot.ctx.write(f'{folder}/q3config.cfg', ORIGINAL_CONFIG)
        shot.ctx.start()
    return prepare


def with_autoexec(shot: Shot) -> None:
    shot.ctx.write('baseq3/autoexec.cfg', b'bind x "say hi"\r\nseta name "Anderer"\r\n')
    shot.ctx.start_in_game_folder()


def with_autoexec_link_of_another(shot: Shot) -> None:
    # A link another user could have swapped, in a folder that others may write: only root can
    # give a link another owner.
    shared = shot.ctx.path('shared.cfg')
    shot.ctx.write('shared.cfg', b'seta name "Anderer"\r\n')
    shot.ctx.write(CONFIG, ORIGINAL_CONFIG)
    link = shot.ctx.path('baseq3/autoexec.cfg')
    os.symlink(shared, link)
    os.lchown(link, 65533, 65533)
    os.chmod(shot.ctx.path('baseq3'), 0o777)
    shot.ctx.start()


def with_many_mods(shot: Shot) -> None:
    shot.ctx.write(CONFIG, ORIGINAL_CONFIG)
    for i in range(10000):
        shot.ctx.write(f'm{i:05}/q3config.cfg', ORIGINAL_CONFIG)
        shot.ctx.write(f'm{i:05}/p.pk3', b'')
    shot.ctx.start()


def larger_than_release_1_32_runs(shot: Shot) -> None:
    config = b''.join(b'seta cg_setting%d "%s"\r\n' % (i, b'1' * 40) for i in range(300))
    shot.ctx.write(CONFIG, config[:16380 - 2] + b'\r\n')
    shot.ctx.start()


def with_nul(shot: Shot) -> None:
    shot.ctx.write(CONFIG, ORIGINAL_CONFIG + b'\0seta after "nul"\r\n')
    shot.ctx.start()


def game_running(shot: Shot) -> None:
    """The game runs: on Linux release 1.32's process, for the start folder's file; on Windows
    the pid file of ioquake3 in the game's home, naming the program's own process."""
    ctx = shot.ctx
    if ctx.driver.build == 'linux':
        shot.undo.enter_context(RunningCopy('quake3.x86'))
        ctx.start_in_game_folder()
    else:
        ctx.write_home(CONFIG, ORIGINAL_CONFIG)
        ctx.start()
        ctx.write_home('baseq3/ioq3.pid', str(ctx.driver.program_pid()).encode())


def gone_before_the_save(shot: Shot) -> None:
    shot.ctx.start_in_game_folder()
    os.remove(shot.ctx.path(CONFIG))


def held_by_another_program(shot: Shot) -> None:
    shot.ctx.start_in_game_folder()
    shot.undo.enter_context(shot.ctx.driver.held_elsewhere(shot.ctx.path(CONFIG)))


def write_protected(shot: Shot) -> None:
    shot.ctx.start_in_game_folder()
    shot.undo.enter_context(shot.ctx.driver.write_protected(shot.ctx.path(CONFIG)))


def too_large_for_the_disk(shot: Shot) -> None:
    """The program may write files of at most a kilobyte (the shell's ulimit, with the signal
    of a larger write ignored), and the file is larger: its write fails as on a full disk."""
    ctx = shot.ctx
    ctx.write(CONFIG, b'seta r_mode "3"\r\n' * 100)
    ctx.driver.start(ctx.game_dir, command=[
        'sh', '-c', 'trap "" XFSZ; ulimit -f 2; exec "$0"', ctx.driver.exe])


def pasted(text: bytes) -> Callable[[Shot], None]:
    def prepare(shot: Shot) -> None:
        shot.ctx.start_in_game_folder()
        shot.ctx.session.paste(text, settle=1.0)
    return prepare


def fnv1a(data: bytes) -> int:
    value = 0xcbf29ce484222325
    for byte in data:
        value = ((value ^ byte) * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
    return value


def kept_copy(ctx: Context, old: bytes, new: bytes, holds: bytes) -> None:
    """What a save that wrote the start folder's file in place leaves when it is killed: the
    copy of the file's old and new bytes in the player's state folder (its record as the file
    layer writes it, files/kept_copy_record.cpp), and the file holding `holds`. Linux only: the
    copy is named by the file's device and inode."""
    ctx.write(CONFIG, holds)
    st = os.stat(ctx.path(CONFIG))
    record = b'Tagsmith copy 1\n' + struct.pack('<6Q', st.st_dev, st.st_ino, len(old), len(new),
                                               fnv1a(old), fnv1a(new))
    copy = os.path.join(ctx.driver.state_folder(), f'{st.st_dev:x}-{st.st_ino:x}.tagsmith-old')
    with open(copy, 'wb') as f:
        f.write(record + old + new)


def killed_while_writing_in_place(shot: Shot) -> None:
    new = SAVED_LINES + name_line(b'Player')
    # Killed past where the new bytes first differ from the old ones.
    kept_copy(shot.ctx, ORIGINAL_CONFIG, new, new[:50] + ORIGINAL_CONFIG[50:])
    shot.ctx.start()


def start_in(folder: str | None, *args: str) -> Callable[[Shot], None]:
    """Starts the program with these arguments (a folder below the game folder, if given),
    without waiting for its window: the box comes instead."""
    def bring(shot: Shot) -> None:
        ctx = shot.ctx
        extra = (ctx.driver.native_path(ctx.path(folder)),) if folder else ()
        ctx.driver.start(ctx.game_dir, extra + args, window=False)
    return bring


def a_file(shot: Shot) -> None:
    shot.ctx.write('datei', b'')


def click(prepare: Callable[[Shot], None], command: str) -> Callable[[Shot], None]:
    def bring(shot: Shot) -> None:
        prepare(shot)
        shot.ctx.click_command(command)
    return bring


def shortcut_no_program_opens(shot: Shot) -> None:
    shot.ctx.write(shot.ctx.layout.text('kHomepageShortcut'),
                   b'[InternetShortcut]\r\nURL=http://www.example.org/\r\n')
    shot.ctx.driver.opener_finds_no_program()
    shot.ctx.start_in_game_folder()


def both(*steps: Callable[[Shot], None]) -> Callable[[Shot], None]:
    def bring(shot: Shot) -> None:
        for step in steps:
            step(shot)
    return bring


LINUX = ('linux',)

# Every box, in the order a player may meet them. Adding a box is a row: its name, its caption,
# and what brings it.
BOXES = [
    # The questions of a save.
    Box('white_question', QUESTION, save_after(in_game_folder, white=False)),
    Box('game_running_question', QUESTION, save_after(game_running)),
    Box('one_mod_question', QUESTION, save_after(with_mods('cpma'))),
    Box('mods_question', QUESTION, save_after(with_mods('cpma', 'defrag'))),
    Box('ten_thousand_mods_question', QUESTION, save_after(with_many_mods)),
    Box('name_set_at_start_question', QUESTION, save_after(with_autoexec)),
    Box('unread_autoexec_question', QUESTION, save_after(with_autoexec_link_of_another), LINUX),
    Box('file_too_large_question', QUESTION, save_after(larger_than_release_1_32_runs)),
    Box('nul_question', QUESTION, save_after(with_nul)),
    # What a save says.
    Box('name_saved', TITLE, save_after(in_game_folder)),
    Box('name_saved_in_folders', TITLE,
        save_after(with_mods('cpma', 'defrag'), answers=((QUESTION, 'yes'),))),
    Box('empty_name', TITLE, save_after(in_game_folder, name='', white=False)),
    Box('refused_character', TITLE, save_after(in_game_folder, name='say "hi"')),
    Box('refused_german_letter', TITLE, save_after(of_release_1_32, name='Spieler ä')),
    Box('name_too_long', TITLE, save_after(pasted(b'x' * 1011), name='')),
    # What fails.
    Box('no_file_left_at_the_save', TITLE, save_after(gone_before_the_save)),
    Box('held_by_another_program', TITLE, save_after(held_by_another_program)),
    Box('write_protected', TITLE, save_after(write_protected)),
    Box('stream_write_error', TITLE, save_after(too_large_for_the_disk), LINUX),
    # At the start, and on the command line.
    Box('no_configuration_file', TITLE, start_in(None)),
    Box('interrupted_save_undone', TITLE, killed_while_writing_in_place, LINUX),
    Box('folder_missing', TITLE, start_in('fehlt')),
    Box('not_a_folder', TITLE, both(a_file, start_in('datei'))),
    Box('unknown_option', TITLE, start_in(None, '--farbe')),
    Box('too_many_folders', TITLE, start_in(None, 'a', 'b')),
    # The other buttons.
    Box('info', INFO, click(in_game_folder, 'Info')),
    Box('homepage_missing', TITLE, click(in_game_folder, 'Homepage')),
    Box('address_not_opened', TITLE, click(shortcut_no_program_opens, 'Homepage'), LINUX),
]


def shoot(build: str, exe: str, layout: Layout, session: XSession, out: str,
          boxes: list[Box]) -> int:
    driver_module = __import__({'linux': 'driver_fltk', 'win32': 'driver_wine'}[build])
    failed = 0
    for box in boxes:
        if build not in box.builds:
            print(f'{build} {box.name}: no setup brings it on this build', flush=True)
            continue
        path = os.path.join(out, f'{build}-{box.name}.png')
        with tempfile.TemporaryDirectory(prefix='tagsmith-game-') as game_dir, \
                contextlib.ExitStack() as undo:
            driver = driver_module.Driver(exe, session)
            undo.callback(driver.stop)
            ctx = Context(driver, session, layout, game_dir)
            try:
                box.bring(Shot(ctx, undo))
                dialog = driver.find_dialog(layout.text(box.caption), 10)
                if dialog is None:
                    raise RuntimeError(f'no box "{layout.text(box.caption)}" came')
                time.sleep(PAINT_WAIT)
                session.save_screenshot(path, *session.geometry(dialog))
                print(f'{build} {box.name}: {path}', flush=True)
            except Exception as error:  # the next box still gets its picture
                print(f'{build} {box.name}: FAILED: {type(error).__name__}: {error}', flush=True)
                failed += 1
    return failed


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--out', required=True)
    parser.add_argument('--linux-exe', default='build/linux/tagsmith')
    parser.add_argument('--win32-exe', default='build/win32/tagsmith.exe')
    parser.add_argument('--layout', default='build/linux/tagsmith_layout')
    parser.add_argument('--build', choices=('linux', 'win32'), action='append')
    parser.add_argument('-k', dest='pattern', default='')
    args = parser.parse_args()

    layout = Layout(json.loads(subprocess.run([args.layout], check=True, capture_output=True)
                               .stdout.decode('utf-8')))
    os.makedirs(args.out, exist_ok=True)
    boxes = [box for box in BOXES if args.pattern in box.name]
    exes = {'linux': args.linux_exe, 'win32': args.win32_exe}
    failed = 0
    with XSession() as session:
        for build in args.build or ('linux', 'win32'):
            failed += shoot(build, exes[build], layout, session, os.path.abspath(args.out), boxes)
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
