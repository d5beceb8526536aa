# labels: terminal
"""A Python game played in a text terminal: a pane of a tmux server of the test's own, with no X
display, clicked as SGR mouse reporting sends a click."""

import os
import shutil
import subprocess
import sys

import pytest

from conftest import BINARY_DIR, SOURCE_DIR, wait_for

if shutil.which("tmux") is None:
    pytest.skip("tmux is not installed", allow_module_level=True)


class Pane:
    def __init__(self, socket, folder):
        self.socket = socket
        self.folder = folder

    def tmux(self, *arguments):
        return subprocess.run(["tmux", "-L", self.socket, *arguments], capture_output=True, text=True,
                              check=True).stdout

    def rows(self):
        return self.tmux("capture-pane", "-p", "-t", "game").splitlines()

    def find(self, text):
        for row, line in enumerate(self.rows()):
            column = line.find(text)
            if column >= 0:
                return column, row
        return None

    def click(self, column, row):
        for end in "Mm":
            self.tmux("send-keys", "-t", "game", "-l", "\x1b[<0;%d;%d%s" % (column + 1, row + 1, end))


def test_a_python_game_plays_in_a_terminal_and_leaves_it_as_it_was(tmp_path):
    log = tmp_path / "stars.log"
    modes = tmp_path / "modes"
    folder = os.path.join(BINARY_DIR, "examples", "python", "run")
    game = " ".join([sys.executable, os.path.join(SOURCE_DIR, "examples", "python", "star_catcher.py")])
    script = ("stty -a > {m}.before; {game}; echo $? > {m}.code; stty -a > {m}.after; "
              "tmux wait -S done; sleep 60").format(m=modes, game=game)
    pane = Pane("orvik-py-%d" % os.getpid(), folder)
    env = dict(os.environ, ORVIK_DISPLAY="terminal", ORVIK_LOG=str(log), TERM="xterm-256color")
    env.pop("DISPLAY", None)
    subprocess.run(["tmux", "-L", pane.socket, "-f", "/dev/null", "new-session", "-d", "-s", "game", "-x", "100",
                    "-y", "30", "-c", folder, "sh", "-c", script], env=env, check=True)
    try:
        column, row = wait_for("the Quit button", lambda: pane.find("Quit"), 15)
        assert pane.tmux("display", "-p", "-t", "game", "#{alternate_on} #{mouse_sgr_flag}").strip() == "1 1"
        pane.click(column + 3, row)
        subprocess.run(["tmux", "-L", pane.socket, "wait", "done"], timeout=15, check=True)
        assert (tmp_path / "modes.code").read_text().strip() == "0"
        assert "Quit | clicked." in log.read_text()
        assert (tmp_path / "modes.after").read_text() == (tmp_path / "modes.before").read_text()
        assert pane.tmux("display", "-p", "-t", "game", "#{alternate_on} #{cursor_flag} #{mouse_sgr_flag}").strip() \
            == "0 1 0"
    finally:
        subprocess.run(["tmux", "-L", pane.socket, "kill-server"], capture_output=True)
