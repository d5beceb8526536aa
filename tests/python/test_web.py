# labels: web slow
"""The Sevra game served to Chromium: played by clicking the letters on the page's canvas while a
spectator's page watches the same cells."""

import os
import re
import signal
import subprocess
import sys
import time

import pytest

from conftest import BINARY_DIR, SOURCE_DIR, game_lines, wait_for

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


def serve(program, folder, log, **more_settings):
    """Starts `program` in `folder`, served to browsers with no X display: the process and the
    player's and spectators' addresses that it prints."""
    settings = dict(ORVIK_DISPLAY="web", ORVIK_WEB="127.0.0.1:0", ORVIK_LOG=log, **more_settings)
    env = dict(os.environ, **settings) if program[0] == sys.executable else child_environment(**settings)
    env.pop("DISPLAY", None)
    process = subprocess.Popen(program, cwd=folder, env=env, stdout=subprocess.PIPE, text=True)
    player = process.stdout.readline().split()[-1]
    spectator = process.stdout.readline().split()[-1]
    return process, player, spectator


@pytest.fixture
def game(tmp_path):
    log = str(tmp_path / "orvik.log")
    process, player, spectator = serve([SEVRA], RUN_DIR, log, ORVIK_ANNOUNCE_LOG=str(tmp_path / "announced.txt"),
                                       SPEECHD_ADDRESS="unix_socket:" + str(tmp_path / "no-speech.sock"))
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


# A campaign won in 17 turns, each a move from 1 (Caliburn) to 4 (Holy Light).
WINNING_MOVES = [3, 1, 1, 2, 3, 4, 1, 1, 3, 1, 3, 1, 1, 4, 1, 1, 1]
MOVE_LABELS = ["Caliburn", "Gilded Shield", "Honorless", "Holy Light"]
BATTLE_ORDER = ["Caliburn", "Gilded Shield", "End Turn", "Honorless", "Holy Light"]  # as the focus goes
FOES = ["Little Knight", "Beguile Confidant", "Ghost of Father", "Raile the Magic Warrior", "Hallowed Regent"]
BEFORE_THE_REGENT = ["Sister", "You're no longer a baby green to be harvested...", "When you face him",
                     "The future is made by seeds of the past and... "]
TITLE = "Princess Sevra. Press P to play, Q to quit."
TURN_SECONDS = 30  # a battle's end, with what comes after it, takes up to about 13 seconds


def spawns(lines):
    return [line for line in lines if line.startswith("Phase | ") and line.endswith(" enemy spawn.")]


def moves_played(lines):
    selected = "Princess | moveset "
    return [int(line[len(selected)]) for line in lines if line.startswith(selected)]


def last_queued(heard, start):
    return next((text for mode, text in reversed(heard) if mode == "queue" and text.startswith(start)), None)


class KeyboardPlayer:
    """Sevra played on the page as a blind player plays her: keys alone, in real time, the focus
    followed by what it says. What the game announces (ORVIK_ANNOUNCE_LOG) is found again in the
    page's live regions and in the grid's own words."""

    def __init__(self, page, log, announce_file):
        self.page, self.log, self.announce_file = page, log, announce_file
        self.focused = None

    def heard(self):
        """Every announcement so far, as (mode, text)."""
        if not os.path.exists(self.announce_file):
            return []
        with open(self.announce_file) as announced:
            return [tuple(line[:-1].split(" ", 2)[1:]) for line in announced if line.endswith("\n")]

    def heard_within(self, announcement, seconds=10):
        return wait_for(" ".join(announcement), lambda: announcement in self.heard(), seconds)

    def enter_battle(self, address):
        self.page.get(address)
        self.heard_within(("interrupt", TITLE))
        for key, page in [("p", "Information | exp1."), ("c", "Information | exp2.")]:
            press(self.page, key)
            wait_for(page, lambda: page in game_lines(self.log))
        press(self.page, "p")
        self.heard_within(("queue", "Battle 1 begins"))

    def key_heard(self, backwards):
        """Tab, or Shift-Tab, and the label the focus then says, found in the assertive region."""
        start = len(self.heard())
        keys = ActionChains(self.page)
        if backwards:
            keys.key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
        else:
            keys.send_keys(Keys.TAB).perform()
        label = wait_for("the focus to say a button", lambda: next(
            (text for mode, text in self.heard()[start:] if mode == "interrupt" and text in BATTLE_ORDER), None),
            TURN_SECONDS)
        wait_for(label + " said at once", lambda: said(self.page, "said-at-once") == [label])
        return label

    def move_to(self, label):
        """Tab or Shift-Tab, whichever is shorter, as a player who knows the buttons' order."""
        count = len(BATTLE_ORDER)
        backwards = False
        if self.focused in BATTLE_ORDER:
            here, there = BATTLE_ORDER.index(self.focused), BATTLE_ORDER.index(label)
            backwards = (here - there) % count < (there - here) % count
        for _ in range(count + 1):
            if self.focused == label:
                return
            at = BATTLE_ORDER.index(self.focused) if self.focused in BATTLE_ORDER else None
            expected = BATTLE_ORDER[0] if at is None else BATTLE_ORDER[(at + (-1 if backwards else 1)) % count]
            self.focused = self.key_heard(backwards)
            assert self.focused == expected, "the focus moved to the next button its way"
        assert self.focused == label

    def play_turn(self, move):
        """The move, then End Turn, by keys: 'answered' when the foe answered, 'fell' when it fell."""
        lines = game_lines(self.log)
        answers, spawned = lines.count("Phase | end turn."), len(spawns(lines))
        self.move_to(MOVE_LABELS[move - 1])
        press(self.page, Keys.ENTER)
        self.move_to("End Turn")
        press(self.page, Keys.ENTER)

        def played():
            now = game_lines(self.log)
            return "fell" if len(spawns(now)) > spawned else "answered" if now.count("Phase | end turn.") > answers \
                else None
        return wait_for("the turn", played, TURN_SECONDS)

    def expect_heard_in_the_page(self, start, foe):
        """Hit points were said since announcement `start`; everything queued since then is at the
        end of the polite region, in order; the last hit points said are those the grid shows."""
        def agree():
            heard = self.heard()
            queued = [text for mode, text in heard[start:] if mode == "queue"][-20:]
            shown = "\n".join(rows(self.page))
            return any(" HP: " in text for text in queued) and said(self.page, "said")[-len(queued):] == queued and \
                all(re.search(re.escape(last_queued(heard, who + " HP: ") or "?") + r"(?!\d)", shown)
                    for who in ["Princess Sevra", foe])
        wait_for("the turn said in the polite region and the hit points said as shown", agree)

    def return_to_the_title(self):
        wait_for("the title again", lambda: self.heard()[-1] == ("queue", TITLE), TURN_SECONDS)
        wait_for("the title said", lambda: said(self.page, "said")[-1] == TITLE)


@pytest.fixture
def keyboard_player(game, tmp_path):
    process, player_address, _, log = game
    page = browser()
    player = KeyboardPlayer(page, log, str(tmp_path / "announced.txt"))
    try:
        player.enter_battle(player_address)
        yield player
        assert process.poll() is None
    finally:
        page.quit()


def test_sevra_is_won_with_keys_alone_every_battle_announced_in_the_live_regions(keyboard_player):
    player = keyboard_player
    for move in WINNING_MOVES:
        battle = len(spawns(game_lines(player.log))) - 1
        start = len(player.heard())
        if player.play_turn(move) == "answered":
            player.expect_heard_in_the_page(start, FOES[battle])
        elif battle < len(FOES) - 1:
            wait_for("the next foe's hit points said",
                     lambda: last_queued(player.heard(), FOES[battle + 1] + " HP: "), TURN_SECONDS)
    player.heard_within(("interrupt", "Victory"), TURN_SECONDS)
    wait_for("the victory said at once", lambda: said(player.page, "said-at-once") == ["Victory"])
    player.return_to_the_title()

    heard, lines = player.heard(), game_lines(player.log)
    assert heard[0] == ("interrupt", TITLE)
    # Each battle begins after the last foe fell, its hit points said as 0, as the log has the
    # foes come; the lines before the regent follow her battle's beginning.
    beginnings = [i for i, (mode, text) in enumerate(heard) if mode == "queue" and text.startswith("Battle ")]
    assert [heard[i][1] for i in beginnings] == ["Battle %d begins" % (n + 1) for n in range(5)]
    assert [heard[i][1] for i in beginnings] == [
        "Battle %d begins" % (int(line.split()[2]) + 1) for line in spawns(lines) if line != "Phase | 5 enemy spawn."]
    for foe, beginning in zip(FOES, beginnings[1:]):
        assert ("queue", foe + " HP: 0") in heard[:beginning]
    after_the_regent_begins = [text for _, text in heard[beginnings[4]:]]
    assert [text for text in after_the_regent_begins if text in BEFORE_THE_REGENT][:4] == BEFORE_THE_REGENT
    assert heard.count(("queue", "New Battle!!!")) == 4, "after each of the first four foes"
    assert heard.count(("interrupt", "Victory")) == 1 and ("interrupt", "Defeat") not in heard
    assert moves_played(lines) == WINNING_MOVES


def test_sevra_is_lost_with_keys_alone_and_the_defeat_announced(keyboard_player):
    player = keyboard_player
    turns = 0
    # Honorless alone, a blow for 5, cannot fell the knight in time.
    while ("interrupt", "Defeat") not in player.heard() and turns < 60:
        start = len(player.heard())
        assert player.play_turn(3) == "answered"
        turns += 1
        if ("interrupt", "Defeat") not in player.heard():  # the closing screen covers the grid
            player.expect_heard_in_the_page(start, FOES[0])
    player.heard_within(("interrupt", "Defeat"), TURN_SECONDS)
    wait_for("the defeat said at once", lambda: said(player.page, "said-at-once") == ["Defeat"])
    player.return_to_the_title()

    heard, lines = player.heard(), game_lines(player.log)
    assert last_queued(heard, "Princess Sevra HP: ") == "Princess Sevra HP: 0"
    assert ("interrupt", "Victory") not in heard and heard.count(("interrupt", "Defeat")) == 1
    assert [text for _, text in heard if text.startswith("Battle ")] == ["Battle 1 begins"]
    assert lines.count("Phase | end turn.") == turns, "the knight's answer fells her"
    assert moves_played(lines) == [3] * turns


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
