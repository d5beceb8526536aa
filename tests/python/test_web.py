# labels: web
"""The Sevra game served to Chromium: played by clicking the letters on the page's canvas while a
spectator's page watches the same cells."""

import os
import signal
import subprocess
import sys
import time

import pytest

from conftest import BINARY_DIR, SOURCE_DIR, wait_for

webdriver = pytest.importorskip("selenium.webdriver")
from selenium.webdriver.chrome.service import Service  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

RUN_DIR = os.path.join(BINARY_DIR, "run")
SEVRA = os.path.join(BINARY_DIR, "bin", "sevra")
COLUMNS, ROWS = 80, 24


def child_environment(**settings):
    """This interpreter's environment for a program other than Python that it starts, without the
    sanitizers' runtime preloaded into the interpreter in their pass: such a program carries its
    own, or none."""
    env = dict(os.environ, **settings)
    env.pop("LD_PRELOAD", None)
    return env


def browser():
    options = webdriver.ChromeOptions()
    for argument in ["--headless=new", "--no-sandbox", "--window-size=1200,760", "--force-device-scale-factor=1.5",
                     "--autoplay-policy=no-user-gesture-required"]:
        options.add_argument(argument)
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver", env=child_environment()), options=options)


def rows(page):
    return page.execute_script("return document.getElementById('cells').textContent").split("\n")


def find(page, text):
    """The (column, row) of the first cell of `text` on the page, or None."""
    for row, line in enumerate(rows(page)):
        column = line.find(text)
        if column >= 0:
            return column, row
    return None


def click_cell(page, column, row):
    canvas = page.find_element("id", "grid")
    width, height = canvas.size["width"], canvas.size["height"]
    x = (column + 0.5) * width / COLUMNS - width / 2
    y = (row + 0.5) * height / ROWS - height / 2
    ActionChains(page).move_to_element_with_offset(canvas, x, y).click().perform()


def press(page, key):
    ActionChains(page).send_keys(key).perform()


def log_text(path):
    with open(path) as log:
        return log.read()


def cell_pixels(page, column, row):
    """The colours of the device pixels of a cell of the canvas, as (r, g, b) tuples."""
    data = page.execute_script(
        """const c = document.getElementById('grid');
        const w = c.width / arguments[2], h = c.height / arguments[3];
        const d = c.getContext('2d').getImageData(arguments[0] * w, arguments[1] * h, w, h).data;
        return [w, h, Array.from(d)];""", column, row, COLUMNS, ROWS)
    values = data[2]
    return data[0], data[1], [tuple(values[i:i + 3]) for i in range(0, len(values), 4)]


def serve(program, folder, log):
    """Starts `program` in `folder`, served to browsers with no X display: the process and the
    player's and spectators' addresses that it prints."""
    settings = dict(ORVIK_DISPLAY="web", ORVIK_WEB="127.0.0.1:0", ORVIK_LOG=log)
    env = dict(os.environ, **settings) if program[0] == sys.executable else child_environment(**settings)
    env.pop("DISPLAY", None)
    process = subprocess.Popen(program, cwd=folder, env=env, stdout=subprocess.PIPE, text=True)
    player = process.stdout.readline().split()[-1]
    spectator = process.stdout.readline().split()[-1]
    return process, player, spectator


@pytest.fixture
def game(tmp_path):
    log = str(tmp_path / "orvik.log")
    process, player, spectator = serve([SEVRA], RUN_DIR, log)
    yield process, player, spectator, log
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        process.wait(10)


def test_sevra_is_played_by_clicking_letters_while_a_spectator_watches(game):
    process, player_address, spectator_address, log = game
    assert "#" in player_address and "#" not in spectator_address
    player, spectator = browser(), browser()
    try:
        player.get(player_address)
        wait_for("the title", lambda: find(player, "[P] play"))
        assert player.execute_script("return window.devicePixelRatio") == 1.5
        canvas = player.execute_script("const c = document.getElementById('grid');"
                                       "return [c.width, c.height, c.getBoundingClientRect().width]")
        assert canvas[0] % COLUMNS == 0 and canvas[1] % ROWS == 0, "every cell the same whole pixels"
        assert abs(canvas[0] / 1.5 - canvas[2]) < 1, "one canvas pixel for each device pixel"

        # The P of "[P] play": yellow strokes on the black background, sharp.
        column, row = find(player, "[P] play")
        width, height, pixels = cell_pixels(player, column + 1, row)
        assert pixels[0] == (0, 0, 0)
        strokes = [p for p in pixels if p[0] > 200 and p[1] > 200 and p[2] < 80]
        assert len(strokes) > width * height // 12, "the glyph is drawn in the cell's yellow"
        assert all(p == (0, 0, 0) or p[0] >= p[2] for p in pixels), "no colour but the cell's two"

        press(player, "p")
        wait_for("the first page of moves", lambda: find(player, "[C] next page"))
        press(player, "c")
        wait_for("the second page", lambda: find(player, "[P] start the battle"))
        press(player, "p")
        wait_for("the battle", lambda: find(player, "End Turn") and find(player, "HP:"))

        spectator.get(spectator_address)
        wait_for("the spectator's grid", lambda: rows(spectator) == rows(player))
        end_turn = find(spectator, "End Turn")
        click_cell(spectator, end_turn[0] + 4, end_turn[1])
        time.sleep(0.5)
        assert "Phase | end turn." not in log_text(log), "a spectator's click changes nothing"

        caliburn = find(player, "Caliburn")
        click_cell(player, caliburn[0] + 2, caliburn[1])
        time.sleep(0.3)
        click_cell(player, end_turn[0] + 5, end_turn[1])
        wait_for("the turn's end", lambda: "Phase | end turn." in log_text(log))
        assert "Princess | moveset 1 (caliburn) selected." in log_text(log)
        wait_for("the spectator to see the turn", lambda: rows(spectator) == rows(player))
        wait_for("the page to fetch a sound the game played", lambda: player.execute_script(
            "return performance.getEntriesByType('resource').some(e => e.name.includes('/audio/'))"))
        assert not spectator.execute_script(
            "return performance.getEntriesByType('resource').some(e => e.name.includes('/audio/'))")

        player.get("about:blank")
        wait_for("the player's leaving", lambda: "the player, left." in log_text(log))
        player.get(player_address)
        wait_for("the current frame again", lambda: rows(player) == rows(spectator) and find(player, "End Turn"))
        assert process.poll() is None
        lines = log_text(log)
        assert "dropped" not in lines and "refused" not in lines
        assert player_address.split("#")[1] not in lines, "the token is never logged"
    finally:
        player.quit()
        spectator.quit()


def said(page, region):
    """The paragraphs of one of the page's live regions: 'said' (polite) or 'said-at-once'."""
    return page.execute_script("return Array.from(document.getElementById(arguments[0]).children, p => p.textContent)",
                               region)


def test_a_turn_is_played_with_keys_alone_and_announced_in_the_live_regions(game):
    process, player_address, _, log = game
    page = browser()
    try:
        page.get(player_address)
        wait_for("the title", lambda: find(page, "[P] play"))
        assert page.execute_script("const r = document.getElementById('said-at-once');"
                                   "return [r.getAttribute('aria-live'), document.getElementById('said')"
                                   ".getAttribute('aria-live')]") == ["assertive", "polite"]
        for key, shown in [("p", "[C] next page"), ("c", "[P] start the battle"), ("p", "End Turn")]:
            press(page, key)
            wait_for(shown, lambda: find(page, shown))
        wait_for("the battle's start", lambda: "Battle 1 begins" in said(page, "said"))

        press(page, Keys.TAB)
        wait_for("Caliburn said at once", lambda: said(page, "said-at-once") == ["Caliburn"])
        press(page, Keys.ENTER)  # a move is chosen silently; End Turn plays it
        press(page, Keys.TAB)
        wait_for("Gilded Shield said at once", lambda: said(page, "said-at-once") == ["Gilded Shield"])
        press(page, Keys.TAB)
        wait_for("End Turn said at once", lambda: said(page, "said-at-once") == ["End Turn"])
        press(page, Keys.ENTER)
        wait_for("the turn's end", lambda: "Phase | end turn." in log_text(log))
        assert "Princess | moveset 1 (caliburn) selected." in log_text(log)
        wait_for("the blow said", lambda: "Little Knight HP: 70" in said(page, "said"))
        assert "Gilded Shield" not in said(page, "said"), "a focused label is said at once, not queued"
        assert process.poll() is None
    finally:
        page.quit()


def test_a_python_game_is_served_the_same_way(tmp_path):
    log = str(tmp_path / "stars.log")
    folder = os.path.join(BINARY_DIR, "examples", "python", "run")
    process, player_address, _ = serve([sys.executable, os.path.join(SOURCE_DIR, "examples", "python",
                                                                     "star_catcher.py")], folder, log)
    page = browser()
    try:
        page.get(player_address)
        quit_button = wait_for("the Quit button", lambda: find(page, "Quit"))
        click_cell(page, quit_button[0] + 1, quit_button[1])
        assert process.wait(10) == 0
        assert "Quit | clicked." in log_text(log)
    finally:
        page.quit()
        if process.poll() is None:
            process.kill()
            process.wait()
