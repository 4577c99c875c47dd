"""What a user does with Tagsmith, scenario by scenario, the same for every build.

A scenario gets a Context: the build's Driver, the X session, the window's layout (printed by
tagsmith_layout from the program's own tables), a fresh game folder, and through the Driver an
empty home of the player's in which the game keeps its files. It talks to the program only
through the Driver and the session's pointer and keyboard, and checks what a user could see:
the dialogs, the window's pixels and the bytes of the configuration file.
"""

from __future__ import annotations

import os
import shlex
import shutil
import subprocess
import tempfile
import time
from dataclasses import dataclass, field

from xsession import SCREEN

# What the game folder holds before the program starts: one line ends in LF alone, which the
# program writes back with CR LF.
CONFIG = 'baseq3/q3config.cfg'
# Release 1.32 and every later engine bring this pack, and colour with '^'.
LATER_RELEASE_PACK = 'baseq3/pak8.pk3'
LATER_RELEASE_PACK_BYTES = b'PK\x05\x06' + bytes(18)  # an empty zip
ORIGINAL_CONFIG = b'seta r_mode "3"\r\nseta name "UnnamedPlayer"\nseta sensitivity "5"\r\n'
SAVED_LINES = b'seta r_mode "3"\r\nseta name "UnnamedPlayer"\r\nseta sensitivity "5"\r\n'
NO_DIALOG_WAIT = 1.5  # how long "no message appears" is watched for
OPEN_WAIT = 5.0  # how long the first call of the system's opener may take
OPEN_SETTLE = 0.5  # how long after it a second call is watched for


class Layout:
    def __init__(self, data: dict):
        self.data = data
        self.width, self.height = data['clientWidth'], data['clientHeight']
        self.controls = data['controls']

    def text(self, key: str) -> str:
        return self.data['messages'][key]

    def refusal(self, typed: str) -> str:
        """The text the program refuses this typed name with (in a folder of the early
        releases); the layout tool words the names the scenarios type."""
        return self.data['refusals'][typed]

    def name_field(self) -> dict:
        """The window's one edit control."""
        return next(c for c in self.controls if c['kind'] == 'Edit')

    def colour_button(self, word: str) -> dict:
        return next(c for c in self.controls if c.get('colour', {}).get('word') == word)

    def command_button(self, caption: str) -> dict:
        return next(c for c in self.controls if c['caption'] == caption)

    def colour_buttons(self) -> list[dict]:
        return [c for c in self.controls if 'colour' in c]


@dataclass
class Context:
    driver: object
    session: object
    layout: Layout
    game_dir: str
    screenshot: str | None = None  # where the window's picture goes, if asked for
    # The checks this build's driver could not make, as it cannot read the text they compare
    # (the FLTK build draws its dialogs' and field's texts itself): the run counts them.
    not_made: list[str] = field(default_factory=list)

    # -- the game folder ------------------------------------------------------------------
    def path(self, *parts: str) -> str:
        return os.path.join(self.game_dir, *parts)

    def write(self, relative: str, data: bytes) -> None:
        os.makedirs(os.path.dirname(self.path(relative)) or self.game_dir, exist_ok=True)
        with open(self.path(relative), 'wb') as f:
            f.write(data)

    def read(self, relative: str) -> bytes:
        with open(self.path(relative), 'rb') as f:
            return f.read()

    # -- the game's home: where the game keeps its own files for this build -----------------
    def home_path(self, *parts: str) -> str:
        return os.path.join(self.driver.game_home(), *parts)

    def write_home(self, relative: str, data: bytes) -> None:
        os.makedirs(os.path.dirname(self.home_path(relative)), exist_ok=True)
        with open(self.home_path(relative), 'wb') as f:
            f.write(data)

    def read_home(self, relative: str) -> bytes:
        with open(self.home_path(relative), 'rb') as f:
            return f.read()

    # -- the program ----------------------------------------------------------------------
    def start(self) -> None:
        self.driver.start(self.game_dir)
        check(self.driver.main_window() is not None, 'the main window did not appear')

    def start_in_game_folder(self) -> None:
        """Starts the program where only baseq3 holds a configuration file."""
        self.write(CONFIG, ORIGINAL_CONFIG)
        self.start()

    def expect_config(self, data: bytes) -> None:
        held = self.read(CONFIG)
        check(held == data, f'{CONFIG} holds {held!r}, expected {data!r}')

    def click(self, control: dict) -> None:
        x, y = self.driver.client_origin()
        self.session.click(x + control['left'] + control['width'] // 2,
                           y + control['top'] + control['height'] // 2)

    def click_colour(self, word: str) -> None:
        self.click(self.layout.colour_button(word))

    def click_command(self, caption: str) -> None:
        self.click(self.layout.command_button(caption))

    def expect_dialog(self, caption: str, text: str | None = None, timeout: float = 5) -> str:
        dialog = self.driver.find_dialog(caption, timeout)
        check(dialog is not None, f'no dialog "{caption}" appeared')
        if text is None:
            return dialog
        shown = self.driver.dialog_text(dialog)
        if shown is None:
            self.not_made.append(f'the text of dialog "{caption}"')
        else:
            check(' '.join(shown.split()) == ' '.join(text.split()),
                  f'dialog "{caption}" says {shown!r}, expected {text!r}')
        return dialog

    def dismiss(self, caption_key: str, text_key: str) -> None:
        """Expects the dialog with these texts (keys of messages.h) and presses its OK."""
        self.dismiss_text(caption_key, self.layout.text(text_key))

    def dismiss_text(self, caption_key: str, text: str) -> None:
        """Expects the dialog with this caption (a key of messages.h) and text, and presses
        its OK."""
        dialog = self.expect_dialog(self.layout.text(caption_key), text)
        self.driver.answer(dialog, 'ok')

    def expect_no_dialog(self, caption: str) -> None:
        dialog = self.driver.find_dialog(caption, NO_DIALOG_WAIT)
        check(dialog is None, f'unexpected dialog "{caption}"')

    def save(self, question: str | None) -> None:
        """Clicks "Speichern", answers the white-terminator question if one is given (or
        checks that none comes), and confirms "Name gespeichert!"."""
        self.click_command('Speichern')
        if question is None:
            self.expect_no_dialog(self.layout.text('kQuestionCaption'))
        else:
            self.answer_question('kAddWhiteQuestion', question)
        self.dismiss('kAppTitle', 'kNameSaved')

    def answer_question(self, text_key: str, answer: str) -> None:
        dialog = self.expect_dialog(self.layout.text('kQuestionCaption'), self.layout.text(text_key))
        self.driver.answer(dialog, answer)

    def expect_field(self, text: bytes) -> None:
        shown = self.driver.edit_text()
        if shown is None:
            self.not_made.append('the text of the name field')
        else:
            check(shown.encode('latin-1') == text, f'the field holds {shown!r}, expected {text!r}')

    def expect_running(self) -> None:
        check(self.driver.exited(0.3) is None, 'the program ended')
        check(self.driver.main_window() is not None, 'the main window is gone')

    def expect_ended(self) -> None:
        check(self.driver.exited(5) is not None, 'the program is still running')

    def expect_opened(self, addresses: list[str]) -> None:
        """Expects these addresses, and no others, handed to the system's opener (xdg-open)."""
        opened = self.driver.opened(OPEN_WAIT if addresses else NO_DIALOG_WAIT)
        if opened:
            time.sleep(OPEN_SETTLE)
            opened = self.driver.opened(0)
        check(opened == addresses, f'the opener got {opened!r}, expected {addresses!r}')

    def quit(self) -> None:
        self.click_command('Beenden')
        self.expect_ended()


class Skipped(Exception):
    """A scenario that means nothing for this build."""


def check(condition, message: str) -> None:
    if not condition:
        raise AssertionError(message)


def name_line(name: bytes) -> bytes:
    return b'set name "' + name + b'"\r\n'


def filled(pattern: str, *values: str) -> str:
    """A text of messages.h with its %s replaced by the values in turn."""
    for value in values:
        pattern = pattern.replace('%s', value, 1)
    return pattern


def figure(count: int) -> str:
    """A count as the program writes it, the thousands apart by a dot."""
    return f'{count:,}'.replace(',', '.')


class RunningCopy:
    """A harmless program, a copy of sleep, running under a game engine's executable name
    (Linux), as long as the `with` lasts."""

    def __init__(self, name: str):
        self.name = name

    def __enter__(self) -> 'RunningCopy':
        self.folder = tempfile.TemporaryDirectory(prefix='tagsmith-engine-')
        program = os.path.join(self.folder.name, self.name)
        shutil.copy(shutil.which('sleep'), program)
        os.chmod(program, 0o755)
        self.process = subprocess.Popen([program, '600'])
        # Until its exec is done, /proc still names the program that started it.
        for _ in range(500):
            try:
                if os.path.basename(os.readlink(f'/proc/{self.process.pid}/exe')) == self.name:
                    break
            except OSError:
                pass
            time.sleep(0.01)
        return self

    def __exit__(self, *_) -> None:
        self.process.kill()
        self.process.wait()
        self.folder.cleanup()


def code(layout: Layout, word: str) -> bytes:
    return layout.colour_button(word)['colour']['code'].encode('latin-1')


PREVIEW_WAIT = 3.0  # how long the preview may take to come after the pointer rests
WHITE = (255, 255, 255)


def count(image, region, colour, tolerance: int = 8) -> int:
    """How many pixels of the region (left, top, width, height) have this colour."""
    return sum(1 for pixel in image.pixels(*region)
               if all(abs(a - b) <= tolerance for a, b in zip(pixel, colour)))


def field_region(ctx: Context) -> tuple[int, int, int, int]:
    left, top = ctx.driver.client_origin()
    field = ctx.layout.name_field()
    return left + field['left'], top + field['top'], field['width'], field['height']


def below_window(ctx: Context, height: int = 40) -> tuple[int, int, int, int]:
    """The strip under the main window, its frame included, where the preview shows."""
    x, y, width, frame_height = ctx.session.geometry(ctx.driver.main_window())
    return x, y + frame_height, width, height


def preview_ground(ctx: Context) -> tuple[int, int, int]:
    return tuple(ctx.layout.data['previewGround'])


def wait_for_preview(ctx: Context, colours: list[tuple[int, int, int]]):
    """A screenshot once the strip under the window shows the preview's ground and each of
    these colours; fails when it does not within PREVIEW_WAIT."""
    deadline = time.monotonic() + PREVIEW_WAIT
    while True:
        image = ctx.session.screenshot()
        strip = below_window(ctx)
        found = {colour: count(image, strip, colour, 0 if colour == WHITE else 8)
                 for colour in [preview_ground(ctx), *colours]}
        if all(n >= 4 for n in found.values()):
            return image
        if time.monotonic() >= deadline:
            raise AssertionError(f'no preview under the window: pixels by colour {found}')
        time.sleep(0.2)


def type_red_name_and_see_it_coloured(ctx: Context) -> tuple[int, int, int]:
    """Player, "Rot", X with the pointer left on "Rot": the field shows the red swatch, and the
    preview under the window red and white. Returns the red."""
    ctx.session.type('Player')
    ctx.click_colour('Rot')
    ctx.session.type('X')
    red = tuple(ctx.layout.colour_button('Rot')['colour']['letters'])
    image = wait_for_preview(ctx, [red, WHITE])
    swatch = count(image, field_region(ctx), red)
    check(swatch >= 4, f'the name field shows {swatch} pixels of the red swatch')
    return red


def start_where_the_game_is_release_1_32(ctx: Context) -> None:
    ctx.write(LATER_RELEASE_PACK, LATER_RELEASE_PACK_BYTES)
    ctx.start_in_game_folder()


def type_player_code_x(ctx: Context, word: str) -> None:
    """Player, the colour button of this word, X."""
    ctx.session.type('Player')
    ctx.click_colour(word)
    ctx.session.type('X')


def rest_on_field(ctx: Context) -> None:
    """The pointer over the empty end of the field: no button is hovered, and the preview
    comes after the rest."""
    field = ctx.layout.name_field()
    left, top = ctx.driver.client_origin()
    ctx.session.move_pointer(left + field['left'] + field['width'] - 20,
                             top + field['top'] + field['height'] // 2)


def wait_for_field(ctx: Context, colour: tuple[int, int, int], timeout: float = 3.0) -> int:
    """How many pixels of this colour the field shows, once it shows at least 4 or the time
    is up (the field repaints after a dialog closes)."""
    deadline = time.monotonic() + timeout
    while True:
        shown = count(ctx.session.screenshot(), field_region(ctx), colour)
        if shown >= 4 or time.monotonic() >= deadline:
            return shown
        time.sleep(0.2)


def expect_no_preview(ctx: Context) -> None:
    """No pixel of the preview's ground anywhere on the screen."""
    image = ctx.session.screenshot()
    ground = count(image, (0, 0, image.width, image.height), preview_ground(ctx), 0)
    check(ground == 0, f'the preview is still shown ({ground} pixels of its ground)')


# -- the scenarios ------------------------------------------------------------------------
SCENARIOS = []


def scenario(function):
    SCENARIOS.append(function)
    return function


def scenario_table(rows):
    """Registers `run(ctx, row)` once per row, as the scenario named after the row."""
    def register(run):
        for row in rows:
            def one_row(ctx: Context, row=row):
                run(ctx, row)
            one_row.__name__ = row.name
            SCENARIOS.append(one_row)
        return run
    return register


@dataclass
class TypedSave:
    """What the user types and clicks, how the white question is answered (None: it must not
    come), and the name then saved and left in the field: bytes, and colour words standing for
    their codes."""
    name: str
    steps: list[tuple[str, str]]  # ('type', text), ('colour', word) or ('key', key name)
    answer: str | None
    saved: list[bytes | str]


@scenario_table([
    TypedSave('typical_run', [('type', 'Player'), ('colour', 'Rot'), ('type', 'X')], 'yes',
              [b'Player', 'Rot', b'X', 'Weiß']),
    # The code goes to the end of the text; what is typed next, to the caret: the end.
    TypedSave('caret_in_the_middle',
              [('type', 'abc'), ('key', 'Left'), ('key', 'Left'), ('colour', 'Grün'),
               ('type', 'd')], 'no', [b'abc', 'Grün', b'd']),
    TypedSave('german_letters_saved_in_code_page_1252', [('type', 'äöüßÄÖÜ'), ('colour', 'Weiß')],
              None, ['äöüßÄÖÜ'.encode('cp1252'), 'Weiß']),
])
def typed_name_is_saved(ctx: Context, row: TypedSave):
    ctx.start_in_game_folder()
    for verb, what in row.steps:
        {'type': ctx.session.type, 'colour': ctx.click_colour, 'key': ctx.session.key}[verb](what)
    ctx.save(row.answer)
    name = b''.join(part if isinstance(part, bytes) else code(ctx.layout, part)
                    for part in row.saved)
    ctx.expect_config(SAVED_LINES + name_line(name))
    ctx.expect_field(name)
    ctx.quit()
    check(not os.path.exists(ctx.path('demoq3')), 'a demoq3 folder appeared')


@scenario
def question_answered_no(ctx: Context):
    ctx.start_in_game_folder()
    ctx.session.type('Player')
    ctx.save('no')
    ctx.expect_field(b'Player')
    ctx.expect_config(SAVED_LINES + name_line(b'Player'))
    # The field has the keyboard again after the dialogs; a second save adds a second line.
    ctx.session.type('2')
    ctx.save('no')
    ctx.expect_config(SAVED_LINES + name_line(b'Player') + name_line(b'Player2'))
    ctx.quit()


@scenario
def file_rewritten_while_the_window_is_open(ctx: Context):
    # The game rewrites its configuration while it runs (with LF breaks): the save keeps what
    # it wrote and puts the name after it.
    ctx.start_in_game_folder()
    ctx.session.type('Player')
    ctx.click_colour('Weiß')
    ctx.write(CONFIG, b'seta name "Old"\nseta r_mode "4"\n')
    ctx.save(None)
    name = b'Player' + code(ctx.layout, 'Weiß')
    ctx.expect_config(b'seta name "Old"\r\nseta r_mode "4"\r\n' + name_line(name))
    ctx.quit()


@scenario
def nul_pasted_into_the_field_is_refused(ctx: Context):
    if ctx.driver.build == 'win32':
        raise Skipped('a Windows edit control cannot hold a NUL: its text ends there')
    ctx.start_in_game_folder()
    ctx.session.type('A')
    ctx.session.paste(b'\0B')  # refused whole, with a beep
    ctx.session.paste(b'C')  # the field still takes a paste
    ctx.click_colour('Weiß')
    ctx.save(None)
    name = b'AC' + code(ctx.layout, 'Weiß')
    ctx.expect_field(name)
    ctx.expect_config(SAVED_LINES + name_line(name))
    ctx.quit()


REFUSAL = None  # a OneMessage's text: the refusal of the name typed


@dataclass
class OneMessage:
    """A command that shows one message and writes nothing: what is typed first, the command,
    and the message's caption and text (keys of messages.h, or REFUSAL)."""
    name: str
    typed: str
    command: str
    caption: str
    text: str | None


@scenario_table([
    OneMessage('name_the_game_would_refuse', 'a;quit', 'Speichern', 'kAppTitle', REFUSAL),
    OneMessage('empty_name_is_not_saved', '', 'Speichern', 'kAppTitle', 'kEnterNameFirst'),
])
def command_shows_one_message_and_writes_nothing(ctx: Context, row: OneMessage):
    ctx.start_in_game_folder()
    if row.typed:
        ctx.session.type(row.typed)
    ctx.click_command(row.command)
    ctx.dismiss_text(row.caption, ctx.layout.refusal(row.typed) if row.text is REFUSAL
                     else ctx.layout.text(row.text))
    ctx.expect_no_dialog(ctx.layout.text('kQuestionCaption'))
    ctx.expect_running()
    ctx.quit()
    ctx.expect_config(ORIGINAL_CONFIG)


@dataclass
class Ending:
    """A way to end the program after typing a name, without saving."""
    name: str
    end: object  # called with the context; returns once the program has ended


def close_box(ctx: Context) -> None:
    ctx.session.close_window(ctx.driver.main_window())
    ctx.expect_ended()


@scenario_table([
    Ending('quit_button_leaves_the_file_untouched', Context.quit),
    Ending('close_box_ends_the_program', close_box),
])
def ending_leaves_the_file_untouched(ctx: Context, row: Ending):
    ctx.start_in_game_folder()
    ctx.session.type('Player')
    row.end(ctx)
    ctx.expect_config(ORIGINAL_CONFIG)


@scenario
def escape_does_not_close_the_window(ctx: Context):
    ctx.start_in_game_folder()
    ctx.session.key('Escape')
    time.sleep(0.5)
    ctx.expect_running()
    ctx.quit()


@scenario
def no_configuration_file(ctx: Context):
    # A folder of the file's name does not count as the file.
    os.makedirs(ctx.path('baseq3', 'q3config.cfg'))
    ctx.driver.start(ctx.game_dir)
    dialog = ctx.expect_dialog(ctx.layout.text('kAppTitle'))
    # The message as it always was, and under it the other folders looked in, a line each:
    # the game's home first, and at least the Store's install or the sandboxed package's homes;
    # then, after an empty line, what the player can do on this system.
    shown = ctx.driver.dialog_text(dialog)
    if shown is None:
        ctx.not_made.append(f'the text of dialog "{ctx.layout.text("kAppTitle")}"')
    else:
        lines = shown.splitlines()
        expected = ctx.driver.native_paths(ctx.layout.text('kNoConfigFile'))
        bullet = ctx.layout.text('kListItem').replace('%s', '')
        advice = ctx.layout.text('kNoConfigFileAdviceWindows' if ctx.driver.build == 'win32'
                                 else 'kNoConfigFileAdviceLinux')
        folders = lines[2:-2]
        check(len(lines) >= 6 and lines[0] == expected
              and lines[1] == ctx.layout.text('kAlsoLookedIn')
              and all(line.startswith(bullet) for line in folders)
              and 'Quake3' in folders[0] and lines[-2:] == ['', advice],
              f'the message says {shown!r}, expected {expected!r}, the folders looked in and '
              f'{advice!r}')
    ctx.driver.answer(dialog, 'ok')
    ctx.expect_ended()
    check(not os.path.exists(ctx.path('demoq3')), 'a demoq3 folder appeared')


@scenario
def info_box_names_the_file(ctx: Context):
    ctx.start_in_game_folder()
    ctx.click_command('Info')
    text = (ctx.layout.text('kInfoText') + '\n\n' + ctx.layout.text('kInfoFile')
            + ctx.driver.native_path(ctx.path(CONFIG)) + '\n' + ctx.layout.text('kInfoEscCodes'))
    dialog = ctx.expect_dialog(ctx.layout.text('kInfoCaption'), text)
    ctx.driver.answer(dialog, 'ok')
    ctx.expect_running()
    ctx.quit()
    ctx.expect_config(ORIGINAL_CONFIG)


def red_name_saved_into(ctx: Context, expect) -> None:
    """Player, "Rot", X, "Speichern" and Yes to the white code; `expect(name)` checks the file.
    The game's home holds a file, so the code is the later releases' '^'."""
    ctx.session.type('Player')
    ctx.click_colour('Rot')
    ctx.session.type('X')
    ctx.save('yes')
    expect(name_line(b'Player^1X^7'))
    ctx.expect_field(b'Player^1X^7')
    ctx.quit()


@scenario
def home_file_from_an_empty_start_folder(ctx: Context):
    # Where the game keeps its file itself: in the player's home.
    ctx.write_home(CONFIG, ORIGINAL_CONFIG)
    ctx.start()

    def in_the_home(line: bytes) -> None:
        held = ctx.read_home(CONFIG)
        check(held == SAVED_LINES + line, f'the home\'s file holds {held!r}')
    red_name_saved_into(ctx, in_the_home)
    check(os.listdir(ctx.game_dir) == [], f'the start folder holds {os.listdir(ctx.game_dir)}')
    check(os.listdir(ctx.home_path('baseq3')) == ['q3config.cfg'],
          f'the home\'s baseq3 holds {os.listdir(ctx.home_path("baseq3"))}')


@scenario
def running_game_is_asked_about(ctx: Context):
    # The maintained engine's pid file in the home, naming a live process of the engine: on
    # Linux a copy of sleep under its executable's name; Windows does not ask the name, and
    # the program's own process stands in.
    if ctx.driver.build == 'linux':
        with RunningCopy('ioquake3') as engine:
            pid_file_is_asked_about(ctx, engine.process.pid)
    else:
        pid_file_is_asked_about(ctx, None)


def pid_file_is_asked_about(ctx: Context, pid: int | None):
    ctx.write_home(CONFIG, ORIGINAL_CONFIG)
    ctx.start()
    ctx.write_home('baseq3/ioq3.pid', str(pid or ctx.driver.program_pid()).encode())
    ctx.session.type('Player')
    ctx.click_colour('Weiß')
    ctx.click_command('Speichern')
    ctx.answer_question('kGameRunningQuestion', 'no')
    ctx.expect_no_dialog(ctx.layout.text('kAppTitle'))
    check(ctx.read_home(CONFIG) == ORIGINAL_CONFIG, 'the file changed after No')
    # Yes saves, the one name line: No kept nothing for later.
    ctx.click_command('Speichern')
    ctx.answer_question('kGameRunningQuestion', 'yes')
    ctx.dismiss('kAppTitle', 'kNameSaved')
    held = ctx.read_home(CONFIG)
    check(held == SAVED_LINES + name_line(b'Player^7'), f'the home\'s file holds {held!r}')
    ctx.quit()


@scenario
def engine_process_is_asked_about(ctx: Context):
    # Release 1.32 on Linux keeps no pid file: its process tells, for the start folder's file.
    if ctx.driver.build != 'linux':
        raise Skipped('only Linux tells an engine by its process')
    ctx.start_in_game_folder()
    with RunningCopy('quake3.x86'):
        ctx.session.type('Player')
        ctx.click_colour('Weiß')
        ctx.click_command('Speichern')
        ctx.answer_question('kGameRunningQuestion', 'no')
        ctx.expect_no_dialog(ctx.layout.text('kAppTitle'))
        ctx.expect_config(ORIGINAL_CONFIG)
    # Once it has ended, the save asks nothing.
    ctx.click_command('Speichern')
    ctx.dismiss('kAppTitle', 'kNameSaved')
    ctx.expect_config(SAVED_LINES + name_line(b'Player' + code(ctx.layout, 'Weiß')))
    ctx.quit()


def screen_shot(ctx: Context, what: str) -> None:
    """The whole screen, where pictures are asked for: beside the one asked for, named after
    `what`."""
    if ctx.screenshot:
        stem, ending = os.path.splitext(ctx.screenshot)
        ctx.session.run('import', '-window', 'root', '-strip', f'{stem}-{what}{ending}',
                        timeout=20)


@scenario
def autoexec_that_sets_the_name_is_asked_about(ctx: Context):
    # The game runs autoexec.cfg after q3config.cfg: its name wins at every start. The save
    # asks before it writes: No writes nothing, Yes saves; the autoexec.cfg stays as it is.
    autoexec = b'bind x "say hi"\r\nseta name "X"\r\n'
    ctx.write('baseq3/autoexec.cfg', autoexec)
    ctx.start_in_game_folder()
    ctx.session.type('Player')
    ctx.click_colour('Weiß')
    path = ctx.driver.native_path(ctx.path('baseq3/autoexec.cfg'))
    question = filled(ctx.layout.text('kNameSetAtStartQuestion'), path, '2', 'X')
    ctx.click_command('Speichern')
    dialog = ctx.expect_dialog(ctx.layout.text('kQuestionCaption'), question)
    screen_shot(ctx, 'autoexec-question')
    ctx.driver.answer(dialog, 'no')
    ctx.expect_no_dialog(ctx.layout.text('kAppTitle'))
    ctx.expect_config(ORIGINAL_CONFIG)
    ctx.click_command('Speichern')
    ctx.driver.answer(ctx.expect_dialog(ctx.layout.text('kQuestionCaption'), question), 'yes')
    ctx.dismiss('kAppTitle', 'kNameSaved')
    ctx.expect_no_dialog(ctx.layout.text('kAppTitle'))
    ctx.expect_config(SAVED_LINES + name_line(b'Player' + code(ctx.layout, 'Weiß')))
    check(ctx.read('baseq3/autoexec.cfg') == autoexec, 'the autoexec.cfg changed')
    ctx.quit()


@scenario
def current_name_is_the_autoexecs(ctx: Context):
    # The file gives the player a red name, the autoexec.cfg a green one: the game takes the
    # green one at its next start, and the strip shows it (labelled so), not the red.
    ctx.write(LATER_RELEASE_PACK, LATER_RELEASE_PACK_BYTES)
    config = b'seta r_mode "3"\r\nseta name "^1Red"\r\n'
    ctx.write(CONFIG, config)
    ctx.write('baseq3/autoexec.cfg', b'seta name "^2Green"\r\n')
    ctx.start()
    rest_on_field(ctx)
    green = tuple(ctx.layout.colour_button('Grün')['colour']['letters'])
    red = tuple(ctx.layout.colour_button('Rot')['colour']['letters'])
    image = wait_for_preview(ctx, [green])
    screen_shot(ctx, 'current-name-of-the-autoexec')
    shown = count(image, below_window(ctx), red)
    check(shown == 0, f'the strip shows {shown} pixels of the file\'s red name')
    ctx.quit()
    ctx.expect_config(config)


@scenario
def file_larger_than_the_game_runs_is_asked_about(ctx: Context):
    # Release 1.32 runs a file of the start folder of up to 16,365 bytes, and skips a larger
    # one whole: the save asks before it writes one, and No leaves it as it was.
    config = b''.join(b'seta cg_setting%d "%s"\r\n' % (i, b'1' * 40) for i in range(300))
    config = config[:16380 - 2] + b'\r\n'
    ctx.write(CONFIG, config)
    ctx.start()
    ctx.session.type('Player')
    ctx.click_colour('Weiß')
    ctx.click_command('Speichern')
    size = len(config) + len(name_line(b'Player' + code(ctx.layout, 'Weiß')))
    question = filled(ctx.layout.text('kCommandBufferQuestion'), figure(size), figure(16365))
    dialog = ctx.expect_dialog(ctx.layout.text('kQuestionCaption'), question)
    ctx.driver.answer(dialog, 'no')
    ctx.expect_no_dialog(ctx.layout.text('kAppTitle'))
    check(ctx.read(CONFIG) == config, 'the file changed after No')
    ctx.quit()


@scenario
def game_folder_on_the_command_line(ctx: Context):
    ctx.write(CONFIG, ORIGINAL_CONFIG)
    with tempfile.TemporaryDirectory(prefix='tagsmith-cwd-') as elsewhere:
        ctx.driver.start(elsewhere, (ctx.driver.native_path(ctx.game_dir),))
        check(ctx.driver.main_window() is not None, 'the main window did not appear')
        ctx.session.type('Player')
        ctx.click_colour('Rot')
        ctx.session.type('X')
        ctx.save('yes')
        name = b'Player' + code(ctx.layout, 'Rot') + b'X' + code(ctx.layout, 'Weiß')
        ctx.expect_config(SAVED_LINES + name_line(name))
        ctx.quit()
        check(os.listdir(elsewhere) == [], f'the current folder holds {os.listdir(elsewhere)}')


def everything_below(folder: str) -> set[str]:
    """Every file and folder below `folder`, as paths relative to it."""
    found = set()
    for root, folders, files in os.walk(folder):
        for name in folders + files:
            found.add(os.path.relpath(os.path.join(root, name), folder))
    return found


@scenario
def home_holds_nothing_new_after_a_start_and_a_quit(ctx: Context):
    if ctx.driver.build != 'linux':
        raise Skipped("Wine's prefix is not the player's home")
    # The game's home with its file, as a player's is: whatever else appears in the home
    # after Tagsmith ran is Tagsmith's (or its toolkit's) leftover.
    ctx.write_home(CONFIG, ORIGINAL_CONFIG)
    before = everything_below(ctx.driver.home)
    ctx.driver.start(ctx.driver.home)
    check(ctx.driver.main_window() is not None, 'the main window did not appear')
    # A dialog too: its buttons take the focus, and drawing the focus asks the toolkit's
    # options.
    ctx.click_command('Info')
    ctx.driver.answer(ctx.expect_dialog(ctx.layout.text('kInfoCaption')), 'ok')
    ctx.session.type('Player')
    ctx.quit()
    new = sorted(everything_below(ctx.driver.home) - before)
    check(not new, f'the home holds new entries: {new}')
    check(ctx.read_home(CONFIG) == ORIGINAL_CONFIG, 'the home\'s file changed')


@dataclass
class RefusedFolder:
    """A folder argument that is refused: what the scenario makes at its path, and the key of
    the message that names it."""
    name: str
    make: object  # called with the path
    message: str
    folder: str = 'game'  # below the game folder


def make_file(path: str) -> None:
    with open(path, 'wb'):
        pass


@scenario_table([
    RefusedFolder('missing_folder_argument_shows_an_error_box', lambda path: None,
                  'kFolderMissing'),
    RefusedFolder('file_as_folder_argument_shows_an_error_box', make_file, 'kNotAFolder'),
    # A path is one word, too wide for a line: the box breaks it and stays on the screen.
    RefusedFolder('long_missing_folder_argument_fits_the_screen', lambda path: None,
                  'kFolderMissing', os.path.join(*['verylongfoldername'] * 20)),
])
def refused_folder_argument(ctx: Context, row: RefusedFolder):
    folder = ctx.path(row.folder)
    row.make(folder)
    ctx.driver.start(ctx.game_dir, (ctx.driver.native_path(folder),), window=False)
    text = ctx.layout.text(row.message).replace('%s', ctx.driver.native_path(folder))
    dialog = ctx.expect_dialog(ctx.layout.text('kAppTitle'), text)
    x, y, width, height = ctx.session.geometry(dialog)
    check(x >= 0 and y >= 0 and x + width <= SCREEN[0] and y + height <= SCREEN[1],
          f'the box at {x},{y} of {width} x {height} does not fit the screen')
    ctx.driver.answer(dialog, 'ok')
    ctx.expect_ended()
    check(ctx.driver.main_window() is None, 'a main window appeared')
    errors = ctx.driver.error_output()
    if errors is not None:
        # Its first line: a sanitizer's report of the toolkit's leaks may follow at the exit.
        first = errors.split('\n', 1)[0]
        check(first == text, f'standard error starts with {first!r}, expected {text!r}')


DESKTOP_ENTRY = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'backends',
                             'fltk', 'tagsmith.desktop')


@scenario
def menu_entry_finds_the_home(ctx: Context):
    if ctx.driver.build != 'linux':
        raise Skipped('the desktop entry belongs to the Linux package')
    # As the menu starts it: its Exec line in the home folder, the program found on the PATH
    # (as /usr/games is on a user's; the build's folder stands in for it).
    with open(DESKTOP_ENTRY, encoding='utf-8') as f:
        exec_line = next(line[len('Exec='):] for line in f.read().splitlines()
                         if line.startswith('Exec='))
    command = [word for word in shlex.split(exec_line) if not word.startswith('%')]
    ctx.write_home(CONFIG, ORIGINAL_CONFIG)
    ctx.driver.start(ctx.driver.home, command=command,
                     path_first=os.path.dirname(ctx.driver.exe))
    check(ctx.driver.main_window() is not None, 'the main window did not appear')
    ctx.expect_no_dialog(ctx.layout.text('kAppTitle'))
    ctx.expect_running()
    ctx.quit()
    check(ctx.read_home(CONFIG) == ORIGINAL_CONFIG, 'the home\'s file changed')


@dataclass
class Shortcuts:
    """The shortcut files beside the program (keys of messages.h: their URL= lines), the
    commands clicked with the message each brings (None: none), and the addresses the system's
    opener then gets."""
    name: str
    files: dict[str, str]
    clicks: list[tuple[str, str | None]]
    opened: list[str]
    skip_on: str | None = None  # the build it means nothing for, and why
    why: str = ''


@scenario_table([
    Shortcuts('homepage_shortcut_missing_mail_present',
              {'kMailShortcut': 'mailto:someone@example.org'},
              [('Homepage', 'kHomepageMissing'), ('eMail', None)],
              ['mailto:someone@example.org']),
    Shortcuts('homepage_shortcut_present', {'kHomepageShortcut': 'http://www.example.org/'},
              [('Homepage', None)], ['http://www.example.org/']),
    Shortcuts('shortcuts_to_files_or_scripts_are_not_opened',
              {'kHomepageShortcut': 'file:///etc/passwd', 'kMailShortcut': 'javascript:alert(1)'},
              [('Homepage', None), ('eMail', None)], [],
              'win32', 'the Windows shell decides what a shortcut may open'),
])
def shortcut_commands(ctx: Context, row: Shortcuts):
    if ctx.driver.build == row.skip_on:
        raise Skipped(row.why)
    for key, url in row.files.items():
        ctx.write(ctx.layout.text(key), f'[InternetShortcut]\r\nURL={url}\r\n'.encode())
    ctx.start_in_game_folder()
    for command, message in row.clicks:
        ctx.click_command(command)
        if message is not None:
            ctx.dismiss('kAppTitle', message)
    ctx.expect_no_dialog(ctx.layout.text('kAppTitle'))
    ctx.expect_opened(row.opened)
    ctx.expect_running()
    ctx.quit()


@scenario
def address_no_program_opens_is_said(ctx: Context):
    if ctx.driver.build == 'win32':
        raise Skipped('the Windows shell says itself where it can open nothing')
    url = 'http://www.example.org/'
    ctx.write(ctx.layout.text('kHomepageShortcut'), f'[InternetShortcut]\r\nURL={url}\r\n'.encode())
    ctx.driver.opener_finds_no_program()
    ctx.start_in_game_folder()
    ctx.click_command('Homepage')
    ctx.dismiss_text('kAppTitle', filled(ctx.layout.text('kAddressNotOpened'), url))
    ctx.expect_opened([url])
    ctx.expect_running()
    ctx.quit()


@scenario
def swatches_and_preview(ctx: Context):
    ctx.start_in_game_folder()
    red = type_red_name_and_see_it_coloured(ctx)
    # The preview goes before any dialog, and does not come back over it.
    ctx.click_command('Speichern')
    dialog = ctx.expect_dialog(ctx.layout.text('kQuestionCaption'),
                               ctx.layout.text('kAddWhiteQuestion'))
    time.sleep(0.6)
    expect_no_preview(ctx)
    ctx.driver.answer(dialog, 'yes')
    ctx.dismiss('kAppTitle', 'kNameSaved')
    name = b'Player' + code(ctx.layout, 'Rot') + b'X' + code(ctx.layout, 'Weiß')
    ctx.expect_config(SAVED_LINES + name_line(name))
    # Back over the field it shows the new name; away from the hot controls it goes.
    field = ctx.layout.name_field()
    left, top = ctx.driver.client_origin()
    ctx.session.move_pointer(left + field['left'] + field['width'] - 20,
                             top + field['top'] + field['height'] // 2)
    wait_for_preview(ctx, [red, WHITE])
    ctx.session.move_pointer(0, 0)
    time.sleep(0.6)
    expect_no_preview(ctx)
    ctx.quit()


@scenario
def caret_codes_where_the_game_is_release_1_32(ctx: Context):
    # Release 1.32 and every later engine bring baseq3/pak8.pk3, and colour with '^'.
    ctx.write('baseq3/pak8.pk3', b'PK\x05\x06' + bytes(18))
    ctx.start_in_game_folder()
    type_red_name_and_see_it_coloured(ctx)
    ctx.save('yes')
    ctx.expect_config(SAVED_LINES + name_line(b'Player^1X^7'))
    ctx.expect_field(b'Player^1X^7')
    ctx.quit()


@scenario
def window_picture(ctx: Context):
    ctx.start_in_game_folder()
    ctx.session.type('Player')
    ctx.click_colour('Rot')
    ctx.session.type('X')
    # Resting over the empty end of the field: no button is hovered, and the preview shows.
    field = ctx.layout.name_field()
    client_left, client_top = ctx.driver.client_origin()
    ctx.session.move_pointer(client_left + field['left'] + field['width'] - 20,
                             client_top + field['top'] + field['height'] // 2)
    red = tuple(ctx.layout.colour_button('Rot')['colour']['letters'])
    wait_for_preview(ctx, [red, WHITE])

    left, top = ctx.driver.client_origin()
    image = ctx.session.screenshot()
    # Each colour button shows its word in its colour.
    for button in ctx.layout.colour_buttons():
        wanted = button['colour']['letters']
        matching = sum(1 for pixel in image.pixels(left + button['left'], top + button['top'],
                                                   button['width'], button['height'])
                       if all(abs(a - b) <= 8 for a, b in zip(pixel, wanted)))
        check(matching >= 10, f'{button["colour"]["word"]}: only {matching} pixels of its colour')
    # The name field is white behind its text.
    field = ctx.layout.name_field()
    white = sum(1 for pixel in image.pixels(left + field['left'], top + field['top'],
                                            field['width'], field['height'])
                if pixel == (255, 255, 255))
    check(white > field['width'] * field['height'] // 2, 'the name field is not white')
    if ctx.screenshot:
        # The window with its frame, and the preview's rows under it.
        x, y, width, _ = ctx.session.geometry(ctx.driver.main_window())
        strip_left, strip_top, _, strip_height = below_window(ctx)
        rows = [row for row in range(strip_top, strip_top + strip_height)
                if image.pixel(strip_left + 2, row) == preview_ground(ctx)]
        bottom = rows[-1] + 1 if rows else strip_top
        ctx.session.save_screenshot(ctx.screenshot, x, y, width, bottom - y)
    ctx.quit()


RED_NAME_CONFIG = b'seta r_mode "3"\r\nseta name "^1Red"\r\n'


def start_where_the_file_gives_a_red_name(ctx: Context) -> tuple[int, int, int]:
    """The game is release 1.32, its file gives the player "^1Red": the strip shows it while
    the pointer rests on the field, which is empty. Returns the red."""
    ctx.write(LATER_RELEASE_PACK, LATER_RELEASE_PACK_BYTES)
    ctx.write(CONFIG, RED_NAME_CONFIG)
    ctx.start()
    rest_on_field(ctx)
    red = tuple(ctx.layout.colour_button('Rot')['colour']['letters'])
    wait_for_preview(ctx, [red])
    ctx.expect_field(b'')
    return red


@scenario
def current_name_shows_until_the_first_key(ctx: Context):
    # The file gives the player a red name: the strip shows it (after its dim label) while the
    # field is empty, and the field's white X from the first key on.
    red = start_where_the_file_gives_a_red_name(ctx)
    ctx.session.type('X')
    image = wait_for_preview(ctx, [WHITE])
    shown = count(image, below_window(ctx), red)
    check(shown == 0, f'after the first key the preview still shows {shown} red pixels')
    ctx.quit()
    ctx.expect_config(RED_NAME_CONFIG)


@scenario
def black_code_is_not_in_the_preview(ctx: Context):
    # The server drops a black code: the others see "PlayerX", all of it white.
    start_where_the_game_is_release_1_32(ctx)
    type_player_code_x(ctx, 'Schwarz')
    rest_on_field(ctx)
    image = wait_for_preview(ctx, [WHITE])
    black = tuple(ctx.layout.colour_button('Schwarz')['colour']['letters'])
    shown = count(image, below_window(ctx), black)
    check(shown == 0, f'the preview shows {shown} pixels of the black code\'s colour')
    ctx.quit()


@scenario
def swatch_stays_after_saving(ctx: Context):
    # The question and the message go; the field is painted again, its swatch with it.
    start_where_the_game_is_release_1_32(ctx)
    type_player_code_x(ctx, 'Rot')
    ctx.save('no')
    ctx.expect_config(SAVED_LINES + name_line(b'Player^1X'))
    red = tuple(ctx.layout.colour_button('Rot')['colour']['letters'])
    shown = wait_for_field(ctx, red)
    check(shown >= 4, f'after the dialogs the field shows {shown} pixels of the red swatch')
    ctx.quit()


@dataclass
class CodeKeys:
    """Keys around a colour code in the field, where the game colours with '^' (or with ESC
    and a digit where `esc`): the steps (as in TypedSave; ('drag', 'swatch') drags the pointer
    from the field's start to just past the red swatch, ('click', 'swatch') clicks there), the
    selection the Windows probe then reads (its ends in order), and the name saved after 'X'
    is typed, the white question answered No."""
    name: str
    steps: list[tuple[str, str]]
    selection: tuple[int, int]
    saved: bytes
    esc: bool = False


def past_the_swatch(ctx: Context, colour: tuple[int, int, int]) -> tuple[int, int]:
    """The screen point one pixel right of the field's swatch of this colour: between the
    code's escape and the byte after it."""
    image = ctx.session.screenshot()
    left, top, width, height = field_region(ctx)
    columns = [x for x in range(left, left + width)
               if any(all(abs(a - b) <= 8 for a, b in zip(image.pixel(x, y), colour))
                      for y in range(top, top + height))]
    check(columns, 'the field shows no swatch')
    return max(columns) + 2, top + height // 2


@scenario_table([
    # Backspace right after the code takes it whole: the escape is not left to colour "X".
    CodeKeys('backspace_after_a_code_takes_it_whole',
             [('type', 'ab'), ('colour', 'Rot'), ('key', 'BackSpace')], (2, 2), b'abX'),
    CodeKeys('backspace_after_an_esc_code_takes_it_whole',
             [('type', 'ab'), ('colour', 'Rot'), ('key', 'BackSpace')], (2, 2), b'abX', esc=True),
    CodeKeys('delete_before_a_code_takes_it_whole',
             [('type', 'ab'), ('colour', 'Rot'), ('type', 'c'), ('key', 'Home'), ('key', 'Right'),
              ('key', 'Right'), ('key', 'Delete')], (2, 2), b'abXc'),
    CodeKeys('left_steps_over_a_code',
             [('type', 'ab'), ('colour', 'Rot'), ('type', 'c'), ('key', 'Left'), ('key', 'Left')],
             (2, 2), b'abX^1c'),
    CodeKeys('right_steps_over_a_code',
             [('type', 'ab'), ('colour', 'Rot'), ('type', 'c'), ('key', 'Home'), ('key', 'Right'),
              ('key', 'Right'), ('key', 'Right')], (4, 4), b'ab^1Xc'),
    CodeKeys('shift_left_selects_a_code_whole',
             [('type', 'ab'), ('colour', 'Rot'), ('key', 'shift+Left')], (2, 4), b'abX'),
    CodeKeys('shift_right_selects_a_code_whole',
             [('type', 'ab'), ('colour', 'Rot'), ('type', 'c'), ('key', 'Home'), ('key', 'Right'),
              ('key', 'Right'), ('key', 'shift+Right')], (2, 4), b'abXc'),
    CodeKeys('a_drag_that_would_cut_a_code_takes_it_whole',
             [('type', 'ab'), ('colour', 'Rot'), ('type', 'c'), ('drag', 'swatch')], (0, 4),
             b'Xc'),
    CodeKeys('a_click_inside_a_code_puts_the_caret_after_it',
             [('type', 'ab'), ('colour', 'Rot'), ('type', 'c'), ('click', 'swatch')], (4, 4),
             b'ab^1Xc'),
])
def keys_take_a_colour_code_whole(ctx: Context, row: CodeKeys):
    if row.esc:
        ctx.start_in_game_folder()
    else:
        start_where_the_game_is_release_1_32(ctx)
    red = tuple(ctx.layout.colour_button('Rot')['colour']['letters'])
    for verb, what in row.steps:
        if verb == 'drag':
            x, y = past_the_swatch(ctx, red)
            left, top, _, height = field_region(ctx)
            ctx.session.drag(left + 3, top + height // 2, x, y)
        elif verb == 'click':
            ctx.session.click(*past_the_swatch(ctx, red))
        else:
            {'type': ctx.session.type, 'colour': ctx.click_colour, 'key': ctx.session.key}[verb](
                what)
    selection = ctx.driver.edit_selection()
    if selection is None:
        ctx.not_made.append('the selection of the name field')
    else:
        check(selection == row.selection, f'the field selects {selection}, expected {row.selection}')
    ctx.session.type('X')
    ctx.save('no')
    saved = row.saved.replace(b'^', b'\x1b') if row.esc else row.saved
    ctx.expect_config(SAVED_LINES + name_line(saved))
    ctx.quit()


@scenario
def return_saves_as_speichern_does(ctx: Context):
    # Return in the field brings the same question; Return in the dialogs answers them, and
    # does not come back to the field as a second save.
    ctx.start_in_game_folder()
    ctx.session.type('Player')
    ctx.session.key('Return')
    question = ctx.expect_dialog(ctx.layout.text('kQuestionCaption'),
                                 ctx.layout.text('kAddWhiteQuestion'))
    ctx.driver.press_in_dialog(question, 'Return')  # Yes, the default
    saved = ctx.expect_dialog(ctx.layout.text('kAppTitle'), ctx.layout.text('kNameSaved'))
    ctx.driver.press_in_dialog(saved, 'Return')
    ctx.expect_no_dialog(ctx.layout.text('kQuestionCaption'))
    name = b'Player' + code(ctx.layout, 'Weiß')
    ctx.expect_config(SAVED_LINES + name_line(name))
    ctx.expect_field(name)
    # The field's next Return is the field's again: the name ends in white now, no question.
    ctx.session.key('Return')
    ctx.dismiss('kAppTitle', 'kNameSaved')
    ctx.expect_config(SAVED_LINES + name_line(name) + name_line(name))
    ctx.quit()


@scenario
def f2_takes_the_current_name_into_the_field(ctx: Context):
    # The strip shows the name the file gives and how to take it; F2 puts it into the field,
    # where it is changed as a typed name is.
    start_where_the_file_gives_a_red_name(ctx)
    ctx.session.key('F2')
    ctx.expect_field(b'^1Red')
    ctx.session.key('BackSpace')
    ctx.session.type('x')
    ctx.save('yes')
    ctx.expect_config(RED_NAME_CONFIG + name_line(b'^1Rex^7'))
    ctx.quit()


@scenario
def field_frame_stays_whole_under_hovered_colour_words(ctx: Context):
    # The colour buttons' bottom row is the field's top frame line: hovering every word leaves
    # it as it was, and it is the frame, not the window's ground.
    ctx.start_in_game_folder()
    left, top = ctx.driver.client_origin()
    field = ctx.layout.name_field()
    line = (left + field['left'], top + field['top'], field['width'] - 2, 1)
    ground = ctx.session.screenshot().pixel(left + ctx.layout.width - 1, top + field['top'])
    ctx.session.move_pointer(left + 200, top + ctx.layout.height - 8)
    time.sleep(0.5)
    before = list(ctx.session.screenshot().pixels(*line))
    for button in ctx.layout.colour_buttons():
        ctx.session.move_pointer(left + button['left'] + button['width'] // 2,
                                 top + button['top'] + button['height'] // 2)
        time.sleep(0.3)
    ctx.session.move_pointer(left + 200, top + ctx.layout.height - 8)
    time.sleep(0.5)
    after = list(ctx.session.screenshot().pixels(*line))
    changed = sum(1 for a, b in zip(before, after) if a != b)
    check(changed == 0, f'{changed} pixels of the field\'s top frame line changed')
    bare = sum(1 for pixel in after if pixel == ground)
    check(bare == 0, f'{bare} pixels of the field\'s top frame line show the window\'s ground')
    ctx.quit()


LONG_NAME = (b'ab^1c^2' * 150000)[:1000000]  # a megabyte with 285,714 codes


@scenario
def long_pasted_name_keeps_the_window_answering(ctx: Context):
    # Each redraw measures only the codes in view: the window answers at once.
    start_where_the_game_is_release_1_32(ctx)
    ctx.session.paste(LONG_NAME, settle=2.0)
    if ctx.driver.edit_text() == '':
        ctx.session.paste(LONG_NAME, settle=2.0)  # Wine may let the first paste go
    ctx.click_command('Info')  # the box comes at once; its text is the Info box scenario's
    ctx.driver.answer(ctx.expect_dialog(ctx.layout.text('kInfoCaption')), 'ok')
    shown = ctx.driver.edit_text()
    if shown is None:
        ctx.not_made.append('the text of the name field')
    else:
        check(len(shown) == len(LONG_NAME), f'the field holds {len(shown)} bytes')
    ctx.quit()


# Pastes far longer than a name can be: xclip sends a text of 1 MiB or more in parts (X11's
# INCR), which the Linux program refuses whole.
HUGE_PASTES = [(b'ab^1c^2' * (size // 7 + 1))[:size] for size in (2 << 20, 16 << 20)]


@scenario
def huge_paste_is_refused_and_the_program_goes_on(ctx: Context):
    if ctx.driver.build == 'win32':
        raise Skipped("the system's edit takes a paste of any size")
    ctx.start_in_game_folder()
    ctx.session.type('A')
    for data in HUGE_PASTES:
        # The refused parts are taken off unread: the owner ends its transfer.
        done = ctx.session.paste(data, settle=1.0, once=True)
        ctx.expect_running()
        check(done, f'the owner of a paste of {len(data)} bytes still waits to hand it over')
    # The field still takes a paste, and holds what it held before: the save shows it.
    ctx.session.paste(b'B')
    ctx.click_colour('Weiß')
    ctx.save(None)
    name = b'AB' + code(ctx.layout, 'Weiß')
    ctx.expect_field(name)
    ctx.expect_config(SAVED_LINES + name_line(name))
    ctx.quit()


# A start folder of a CPMA and a Defrag player: each game folder with a pack and a file, and
# a backup of the file in a folder without a pack, which is no mod.
MOD_FOLDERS = ('baseq3', 'cpma', 'defrag')
BACKUP_CONFIG = 'backup/q3config.cfg'


@dataclass
class ModsAnswer:
    name: str
    answer: str
    written: tuple[str, ...]


@scenario_table([
    ModsAnswer('mods_get_the_name_on_yes', 'yes', MOD_FOLDERS),
    ModsAnswer('only_baseq3_gets_the_name_on_no', 'no', ('baseq3',)),
])
def mods_beside_baseq3(ctx: Context, row: ModsAnswer):
    for folder in MOD_FOLDERS:
        ctx.write(f'{folder}/{folder}-pak0.pk3', LATER_RELEASE_PACK_BYTES)
        ctx.write(f'{folder}/q3config.cfg', ORIGINAL_CONFIG)
    ctx.write(BACKUP_CONFIG, ORIGINAL_CONFIG)
    ctx.start()
    ctx.session.type('Player')
    ctx.click_colour('Weiß')
    ctx.click_command('Speichern')
    dialog = ctx.expect_dialog(ctx.layout.text('kQuestionCaption'),
                               ctx.layout.data['mods']['question'])
    ctx.driver.answer(dialog, row.answer)
    saved = ctx.layout.data['mods']['saved'] if len(row.written) > 1 else \
        ctx.layout.text('kNameSaved')
    ctx.dismiss_text('kAppTitle', saved)
    line = name_line(b'Player' + code(ctx.layout, 'Weiß'))
    for folder in MOD_FOLDERS:
        held = ctx.read(f'{folder}/q3config.cfg')
        expected = SAVED_LINES + line if folder in row.written else ORIGINAL_CONFIG
        check(held == expected, f'{folder}/q3config.cfg holds {held!r}, expected {expected!r}')
    check(ctx.read(BACKUP_CONFIG) == ORIGINAL_CONFIG, 'the backup folder\'s file changed')
    check(sorted(os.listdir(ctx.path('backup'))) == ['q3config.cfg'],
          f'the backup folder holds {os.listdir(ctx.path("backup"))}')
    ctx.quit()


@scenario_table([
    ModsAnswer('mod_of_the_home_with_its_packs_apart_on_yes', 'yes', ('baseq3', 'cpma')),
    ModsAnswer('mod_of_the_home_with_its_packs_apart_on_no', 'no', ('baseq3',)),
])
def mod_of_the_home_with_its_packs_apart(ctx: Context, row: ModsAnswer):
    # The maintained engine keeps a mod's q3config.cfg in its home and the mod's packs where it
    # fetches them (Linux: the XDG data home) or where it is installed (Windows: the install
    # folder the program starts in). A backup folder in the home, whose packs no base holds,
    # is no mod.
    home, packs = ctx.driver.split_home()
    packs = packs or ctx.game_dir
    files = {folder: os.path.join(home, folder, 'q3config.cfg')
             for folder in ('baseq3', 'cpma', 'backup')}
    for path in files.values():
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'wb') as f:
            f.write(ORIGINAL_CONFIG)
    os.makedirs(os.path.join(packs, 'cpma'), exist_ok=True)
    with open(os.path.join(packs, 'cpma', 'z-cpma-pak.pk3'), 'wb') as f:
        f.write(LATER_RELEASE_PACK_BYTES)
    ctx.start()
    ctx.click_command('Info')
    item = ctx.layout.text('kListItem')
    info = (ctx.layout.text('kInfoText') + '\n\n' + ctx.layout.text('kInfoFiles')
            + '\n' + filled(item, ctx.driver.native_path(files['baseq3']))
            + '\n' + filled(item, ctx.driver.native_path(files['cpma']))
            + '\n' + ctx.layout.text('kInfoCaretCodes'))
    ctx.driver.answer(ctx.expect_dialog(ctx.layout.text('kInfoCaption'), info), 'ok')
    ctx.session.type('Player')
    ctx.click_colour('Weiß')
    ctx.click_command('Speichern')
    question = filled(ctx.layout.text('kOneModQuestion'), 'cpma', 'baseq3')
    dialog = ctx.expect_dialog(ctx.layout.text('kQuestionCaption'), question)
    screen_shot(ctx, 'mod-question')
    ctx.driver.answer(dialog, row.answer)
    saved = ctx.layout.text('kNameSaved')
    if len(row.written) > 1:
        saved += '\n' + filled(ctx.layout.text('kSavedInFolders'),
                               ctx.layout.text('kAnd').join(row.written))
    ctx.dismiss_text('kAppTitle', saved)
    for folder, path in files.items():
        with open(path, 'rb') as f:
            held = f.read()
        expected = SAVED_LINES + name_line(b'Player^7') if folder in row.written \
            else ORIGINAL_CONFIG
        check(held == expected, f'{path} holds {held!r}, expected {expected!r}')
    check(sorted(os.listdir(os.path.dirname(files['backup']))) == ['q3config.cfg'],
          'the backup folder holds more than its file')
    ctx.quit()


# Under Wine each look at a folder takes a wineserver call: the look at ten thousand mods'
# folders before the question takes some seconds there (6 s measured), a tenth of that here.
MANY_MODS_WAIT = 60


@scenario
def ten_thousand_mods_fit_on_the_screen(ctx: Context):
    # The question names ten of them and says how many more: its box fits on the screen, and
    # No writes none of their files.
    ctx.write(CONFIG, ORIGINAL_CONFIG)
    for i in range(10000):
        ctx.write(f'm{i:05}/q3config.cfg', ORIGINAL_CONFIG)
        ctx.write(f'm{i:05}/p.pk3', b'')
    ctx.start()
    ctx.session.type('Player')
    ctx.click_colour('Weiß')
    ctx.click_command('Speichern')
    dialog = ctx.expect_dialog(ctx.layout.text('kQuestionCaption'), timeout=MANY_MODS_WAIT)
    screen_shot(ctx, 'ten-thousand-mods')
    left, top, width, height = ctx.session.geometry(dialog)
    check(left >= 0 and top >= 0 and left + width <= SCREEN[0] and top + height <= SCREEN[1],
          f'the question lies at {left},{top} and is {width} x {height} pixels')
    ctx.driver.answer(dialog, 'no')
    ctx.dismiss('kAppTitle', 'kNameSaved')
    ctx.expect_config(SAVED_LINES + name_line(b'Player' + code(ctx.layout, 'Weiß')))
    check(ctx.read('m09999/q3config.cfg') == ORIGINAL_CONFIG, 'a mod\'s file changed after No')
    ctx.quit()


@dataclass
class KnownPlace:
    name: str
    kind: str  # as the driver knows it (Driver.known_place)
    caret: bool  # read by engines after 1.32 only: the code is '^'


@scenario_table([
    KnownPlace('shops_install_from_its_uninstall_entry', 'shop', False),
    KnownPlace('shops_install_below_its_client', 'shop_client', False),
    KnownPlace('shops_install_in_a_further_library', 'shop_library', False),
    KnownPlace('gogs_install', 'gog', False),
    KnownPlace('stores_install', 'store', False),
    KnownPlace('sandboxed_package_of_today', 'sandbox_config', True),
    KnownPlace('sandboxed_package_before_xdg', 'sandbox_data', True),
])
def known_place_from_an_empty_start_folder(ctx: Context, row: KnownPlace):
    # Where the system knows the game to be (the registry, the sandbox's folder), and only there.
    root = ctx.driver.known_place(row.kind)
    if root is None:
        raise Skipped(f'this system knows no place of the kind {row.kind}')
    config = os.path.join(root, 'baseq3', 'q3config.cfg')
    os.makedirs(os.path.dirname(config), exist_ok=True)
    with open(config, 'wb') as f:
        f.write(ORIGINAL_CONFIG)
    ctx.start()
    ctx.click_command('Info')
    codes = ctx.layout.text('kInfoCaretCodes' if row.caret else 'kInfoEscCodes')
    text = (ctx.layout.text('kInfoText') + '\n\n' + ctx.layout.text('kInfoFile')
            + ctx.driver.native_path(config) + '\n' + codes)
    ctx.driver.answer(ctx.expect_dialog(ctx.layout.text('kInfoCaption'), text), 'ok')
    ctx.session.type('Player')
    ctx.click_colour('Weiß')
    ctx.save(None)
    with open(config, 'rb') as f:
        held = f.read()
    white = b'^7' if row.caret else code(ctx.layout, 'Weiß')
    check(held == SAVED_LINES + name_line(b'Player' + white), f'{config} holds {held!r}')
    check(os.listdir(ctx.game_dir) == [], f'the start folder holds {os.listdir(ctx.game_dir)}')
    ctx.quit()
