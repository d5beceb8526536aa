# labels: audio e2e
"""The Python examples, run as a player starts them, from their run folder: the first game in
Python plays exactly as the C++ one."""

import os
import subprocess
import sys

from conftest import BINARY_DIR, SOURCE_DIR, log_lines

RUN_FOLDER = os.path.join(BINARY_DIR, "examples", "python", "run")


def run_example(tmp_path, name, program, replay=None):
    """Runs `program` (a list) headless from the Python examples' run folder, playing the record
    `replay`, or with --demo when there is none; its log's lines as (step, message), without the
    libraries' own."""
    config = tmp_path / "headless.txt"
    config.write_text("headless:true,\nframe_time:10,\n")
    log = tmp_path / (name + ".log")
    sound = tmp_path / (name + ".conf")
    sound.write_text("[general]\ndrivers=wave\n[wave]\nfile=%s\n" % (tmp_path / (name + ".wav")))
    environment = dict(os.environ, ORVIK_CONFIG=str(config), ORVIK_LOG=str(log), ALSOFT_CONF=str(sound))
    if replay:
        environment["ORVIK_REPLAY"] = replay
    if program[0] != sys.executable:
        # The sanitizer pass preloads the shared sanitizer runtime for the interpreter; a program
        # of the build has its own linked in.
        preload = [p for p in environment.get("LD_PRELOAD", "").split(":") if p and "libasan" not in p]
        environment["LD_PRELOAD"] = ":".join(preload)
    done = subprocess.run(program + ([] if replay else ["--demo"]), cwd=RUN_FOLDER, env=environment, capture_output=True,
                          text=True, timeout=120)
    assert done.returncode == 0, done.stderr
    return [(step, message) for step, message in log_lines(log)
            if not message.startswith(("SFML: ", "OpenAL: "))]


def test_the_first_game_in_python_plays_as_the_one_in_cpp(tmp_path):
    record = os.path.join(SOURCE_DIR, "examples", "first-game", "demo.rec")
    python = run_example(tmp_path, "python", [sys.executable, os.path.join(SOURCE_DIR, "examples", "python", "first_game.py")],
                         record)
    cpp = run_example(tmp_path, "cpp", [os.path.join(BINARY_DIR, "bin", "ov-first-game")], record)

    assert [line for line in python if " | " in line[1]] == [
        (52, "Hero | coin picked up at step 52, score 10."),
        (195, "Hero | coin picked up at step 195, score 20."),
        (249, "Hero | coin picked up at step 249, score 30."),
        (249, "Hero | every coin picked up."),
    ]
    # Every line of the log, the engine's and the game's, at the same step.
    assert python == cpp


def test_the_star_catcher_catches_with_keys_and_clicks_and_quits_with_its_button(tmp_path):
    lines = run_example(tmp_path, "stars", [sys.executable, os.path.join(SOURCE_DIR, "examples", "python", "star_catcher.py")])

    assert [message for _, message in lines if " | " in message] == [
        "Basket | caught star 1 at step 73.",
        "Basket | caught star 2 at step 113.",
        "Basket | caught star 3 at step 153.",
        "Basket | caught star 4 at step 193.",
        "Basket | caught star 5 at step 233.",
        "Quit | clicked.",
    ]
    assert lines[-1] == (241, "** Game engine stopped **")


def test_the_dungeon_in_python_makes_the_maps_of_the_one_in_cpp_and_walks(tmp_path):
    # The seed of the C++ example's test (tests/examples/DungeonTest.cpp), given by the configuration.
    config = tmp_path / "seeded.txt"
    config.write_text("headless:true,\nframe_time:10,\nrandom_seed:1234,\n")
    log = tmp_path / "dungeon.log"
    environment = dict(os.environ, ORVIK_CONFIG=str(config), ORVIK_LOG=str(log))
    done = subprocess.run([sys.executable, os.path.join(SOURCE_DIR, "examples", "python", "dungeon.py"), "--demo"],
                          cwd=RUN_FOLDER, env=environment, capture_output=True, text=True, timeout=120)
    assert done.returncode == 0, done.stderr
    lines = [message for _, message in log_lines(log) if " | " in message]
    assert lines[0] == "Dungeon | a new map of rooms, 812 cells open; the hero stands at (18, 1)."
    assert lines[1].startswith("Dungeon | walking to (")
    assert lines[2] == "Hero | arrived at (%s)." % lines[1][len("Dungeon | walking to ("):-2]
    assert [line.split(",")[0] for line in lines[3:]] == ["Dungeon | a new map of caves",
                                                          "Dungeon | a new map of tunnels"]
