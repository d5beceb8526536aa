"""Fixtures of the Python suite, after tests/support: an engine with its own configuration and
log file, virtual time for headless tests, sprites written in code, and real X input."""

import os
import re
import struct
import subprocess
import time
import zlib

import pytest

import orvik

FONT = os.environ.get("ORVIK_TEST_FONT", "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf")
SOURCE_DIR = os.environ.get("ORVIK_TEST_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
BINARY_DIR = os.environ.get("ORVIK_TEST_BINARY_DIR", os.path.join(SOURCE_DIR, "build"))

LINE = re.compile(r"^\d\d:\d\d:\d\d +(-?\d+) (.*)$")


def log_messages(path):
    """Every line of the log file at `path` without its time and step count."""
    return [message for _, message in log_lines(path)]


def log_lines(path):
    """Every whole line of the log file as (step, message): a line that a running game is still
    writing is read next time."""
    with open(path) as log:
        text = log.read()
    lines = text[:text.rfind("\n") + 1].splitlines()
    parsed = []
    for line in lines:
        found = LINE.match(line)
        assert found, "a log line without its time and step: %r" % line
        parsed.append((int(found.group(1)), found.group(2)))
    return parsed


def game_lines(path):
    """The game's own lines, "Name | text", in order."""
    return [m for m in log_messages(path) if re.match(r"^[A-Za-z]+ \| ", m)]


class Engine:
    """The engine started with a configuration of the test's own, its log in a temporary folder."""

    def __init__(self, folder, monkeypatch):
        self.folder = folder
        self.log_path = str(folder / "orvik.log")
        self.config_path = str(folder / "ov-config.txt")
        monkeypatch.setenv("ORVIK_LOG", self.log_path)
        monkeypatch.setenv("ORVIK_CONFIG", self.config_path)
        self.game = orvik.GameManager.get_instance()
        self.world = orvik.WorldManager.get_instance()
        self.time = None

    def start(self, config="headless:true,\n", virtual_time=True):
        """Starts the engine with `config` (file contents), as games do: log flushing on."""
        with open(self.config_path, "w") as file:
            file.write(config)
        if virtual_time:
            self.time = orvik.platform.VirtualTimeSource()
            orvik.platform.set_time_source(self.time)
        self.game.start_up()
        orvik.LogManager.get_instance().set_flush(True)
        return self

    def start_window(self, config=""):
        """Starts the engine with a real window under the test's X display, in real time."""
        return self.start("font_file:%s,\n%s" % (FONT, config), virtual_time=False)

    def messages(self):
        return log_messages(self.log_path)

    def game_lines(self):
        return game_lines(self.log_path)

    def sprite(self, name, text):
        """Writes a sprite file and loads it under `name`."""
        path = self.folder / (name + "-spr.txt")
        path.write_text(text)
        orvik.ResourceManager.get_instance().load_sprite(str(path), name)

    def stop(self):
        if self.game.is_started():
            self.game.shut_down()
        orvik.platform.set_time_source(None)


@pytest.fixture
def engine(tmp_path, monkeypatch):
    started = Engine(tmp_path, monkeypatch)
    yield started
    started.stop()


def sprite_text(rows, color="white", frames=1, slowdown=0, transparency=None):
    """A sprite file of `frames` copies of `rows`."""
    header = ["<HEADER>", "frames %d" % frames, "width %d" % len(rows[0]), "height %d" % len(rows),
              "color " + color, "slowdown %d" % slowdown]
    if transparency:
        header.append("transparency " + transparency)
    body = []
    for _ in range(frames):
        body += rows + ["end"]
    return "\n".join(header + ["</HEADER>", "<BODY>"] + body + ["</BODY>", "<FOOTER>", "version 1", "</FOOTER>"]) + "\n"


class WindowPicture:
    """What the engine's window holds now, read back before it is presented."""

    def __init__(self):
        self.width, self.height, self.pixels = orvik.DisplayManager.get_instance().capture_window()

    def pixel(self, x, y):
        at = (int(y) * self.width + int(x)) * 4
        return tuple(self.pixels[at:at + 3])

    def save_png(self, path):
        """Writes the picture as a PNG file, to look at."""
        rows = b"".join(b"\0" + self.pixels[y * self.width * 4:(y + 1) * self.width * 4] for y in range(self.height))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        with open(path, "wb") as png:
            png.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0))
                      + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))

    def bounds(self, color):
        """The smallest (left, top, right, bottom) holding every pixel of `color`, right and bottom
        excluded; None when there is none."""
        found = [(x, y) for y in range(self.height) for x in range(self.width) if self.pixel(x, y) == color]
        if not found:
            return None
        xs, ys = [x for x, _ in found], [y for _, y in found]
        return min(xs), min(ys), max(xs) + 1, max(ys) + 1

    def count(self, color, left=0, top=0, right=None, bottom=None):
        right = self.width if right is None else right
        bottom = self.height if bottom is None else bottom
        return sum(1 for y in range(int(top), int(bottom)) for x in range(int(left), int(right))
                   if self.pixel(x, y) == color)


def window_id():
    """The X id of the engine's window: the one window of this process's title on the display."""
    title = orvik.Config.get_instance().get_window_title()
    found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^%s$" % title],
                           capture_output=True, text=True, timeout=20)
    return found.stdout.split()[-1]


def xdotool(*arguments):
    subprocess.run(["xdotool"] + list(arguments), check=True, timeout=20)


def wait_for(what, condition, seconds=10):
    """What `condition` gives once it gives something, asked every 50 ms; AssertionError naming
    `what` after `seconds`."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = condition()
        if found:
            return found
        time.sleep(0.05)
    raise AssertionError("waited in vain for " + what)


def pump_until(done, seconds=5):
    """Runs input and world steps of the engine until `done()` holds or time is up."""
    game = orvik.GameManager.get_instance()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        orvik.InputManager.get_instance().get_input()
        orvik.WorldManager.get_instance().update()
        if done():
            return True
        time.sleep(0.02)
    return done()
