"""Mistakes in Python code give Python errors: an exception in a handler is logged with its
traceback and ends the game loop, and run() raises it; engine calls that fail raise EngineError."""

import os
import re
import signal
import subprocess
import sys
import threading

import pytest

import orvik
from conftest import log_lines, sprite_text

ERROR_LINE = "Object::eventHandler(): Error! Python raised an exception; the game loop ends."


class Faulty(orvik.Object):
    """Raises at step `bad_step`; counts the steps it saw."""

    def __init__(self, bad_step):
        super().__init__()
        self.bad_step = bad_step
        self.seen = []
        self.register_interest(orvik.STEP_EVENT)

    def event_handler(self, event):
        self.seen.append(event.get_step_count())
        if event.get_step_count() == self.bad_step:
            self.failure = KeyError("no such coin")
            raise self.failure
        return 1


def test_an_exception_in_a_handler_ends_the_loop_and_run_raises_it(engine):
    engine.start()
    faulty, after = Faulty(3), Faulty(-1)
    with pytest.raises(KeyError) as raised:
        orvik.GameManager.get_instance().run()

    assert raised.value is faulty.failure
    # The frame of the failure ends, without more Python, and no frame follows.
    assert faulty.seen == [0, 1, 2, 3] and after.seen == [0, 1, 2]
    lines = [(step, message) for step, message in log_lines(engine.log_path) if step == 3]
    assert lines[0] == (3, ERROR_LINE)
    assert lines[1] == (3, "Traceback (most recent call last):")
    assert lines[2][1].startswith('  File "%s", line ' % __file__) and lines[2][1].endswith(", in event_handler")
    assert lines[-1] == (3, "KeyError: 'no such coin'")

    orvik.GameManager.get_instance().shut_down()
    assert engine.messages()[-2:] == ["*" * 52, "** Game engine stopped **"]


def test_errors_in_draw_on_click_and_results_are_raised_where_python_entered(engine):
    engine.start()
    world = orvik.WorldManager.get_instance()

    class BadDraw(orvik.Object):
        def draw(self):
            return undefined_name  # noqa: F821

    class NoClick(orvik.Button):
        pass

    class BadResult(orvik.Object):
        def event_handler(self, event):
            return "handled"

    bad = BadDraw()
    with pytest.raises(NameError):
        world.draw()
    world.mark_for_delete(bad)
    world.update()

    NoClick().set_location(orvik.ViewObjectLocation.CENTER_CENTER)
    press = orvik.EventMouse()
    press.set_mouse_action(orvik.MouseAction.CLICKED)
    press.set_mouse_position(orvik.Vector(40, 12))
    with pytest.raises(NotImplementedError, match="on_click"):
        orvik.InputManager.get_instance().on_event(press)

    BadResult().register_interest("poke")
    poke = orvik.Event()
    poke.set_type("poke")
    with pytest.raises(TypeError, match="event_handler\\(\\) must return an int or None, not 'str'"):
        world.on_event(poke)
    messages = engine.messages()
    assert "Object::draw(): Error! Python raised an exception; the game loop ends." in messages
    assert "Button::onClick(): Error! Python raised an exception; the game loop ends." in messages


def test_engine_calls_that_fail_raise_engine_error(engine):
    engine.start()
    thing = orvik.Object()
    resources = orvik.ResourceManager.get_instance()
    for failing in (lambda: thing.set_altitude(7),
                    lambda: thing.register_interest(orvik.COLLISION_EVENT),
                    lambda: thing.unregister_interest("never"),
                    lambda: thing.set_sprite("nothing"),
                    lambda: resources.load_sprite("missing-spr.txt", "missing"),
                    lambda: resources.load_music("missing.ogg", "")):
        with pytest.raises(orvik.EngineError, match="the log says why"):
            failing()
    assert thing.get_altitude() == 2
    assert "Object::setAltitude(): Altitude 7 not in range [0,4].  Ignored." in engine.messages()
    assert issubclass(orvik.EngineError, RuntimeError)
    with pytest.raises(ValueError):
        orvik.DisplayManager.get_instance().draw_char(orvik.Vector(1, 1), "ab", orvik.WHITE)


def test_ctrl_c_during_the_frame_sleep_ends_the_loop(engine):
    engine.start("headless:true,\nframe_time:20,\n", virtual_time=False)
    threading.Timer(0.3, os.kill, (os.getpid(), signal.SIGINT)).start()
    with pytest.raises(KeyboardInterrupt):
        orvik.GameManager.get_instance().run()
    assert "GameManager::run(): Error! Python raised an exception; the game loop ends." in engine.messages()
    assert "KeyboardInterrupt" in engine.messages()


def test_a_script_that_fails_still_stops_the_engine(engine, tmp_path):
    script = tmp_path / "fails.py"
    script.write_text(
        "import orvik\n"
        "class Hero(orvik.Object):\n"
        "    def __init__(self):\n"
        "        super().__init__()\n"
        "        self.register_interest(orvik.STEP_EVENT)\n"
        "    def event_handler(self, event):\n"
        "        return self.missing\n"
        "orvik.GameManager.get_instance().start_up()\n"
        "Hero()\n"
        "orvik.GameManager.get_instance().run()\n")
    with open(engine.config_path, "w") as config:
        config.write("headless:true,\n")
    done = subprocess.run([sys.executable, str(script)], capture_output=True, text=True, timeout=60)

    assert done.returncode == 1
    assert "AttributeError: 'Hero' object has no attribute 'missing'" in done.stderr
    messages = engine.messages()
    assert messages.count("AttributeError: 'Hero' object has no attribute 'missing'") == 1
    assert messages[-1] == "** Game engine stopped **"


def test_using_an_object_before_super_init_is_a_type_error(engine):
    engine.start()

    class Early(orvik.Object):
        def __init__(self):
            self.set_type("early")
            super().__init__()

    class Forgetful(orvik.Object):
        def __init__(self):
            self.name = "never made"

    class EarlyEvent(orvik.Event):
        def __init__(self):
            self.set_type("damage")
            super().__init__()

    for make in (Early, EarlyEvent):
        with pytest.raises(TypeError, match="call super\\(\\).__init__\\(\\) first"):
            make()
    with pytest.raises(TypeError, match="__init__"):
        Forgetful()
    assert orvik.WorldManager.get_instance().get_all_objects() == []


def test_a_handler_cannot_pull_the_world_from_under_the_loop(engine):
    engine.start()
    refused = []

    class Rash(orvik.Object):
        def __init__(self):
            super().__init__()
            self.register_interest(orvik.STEP_EVENT)

        def event_handler(self, event):
            game, world = orvik.GameManager.get_instance(), orvik.WorldManager.get_instance()
            for call in (game.shut_down, game.run, world.update, orvik.splash):
                try:
                    call()
                except RuntimeError as failure:
                    refused.append(str(failure).split(":")[0])
            game.set_game_over()
            return 1

    Rash()
    orvik.GameManager.get_instance().run()
    assert refused == ["GameManager.shut_down", "GameManager.run", "WorldManager.update", "splash"]
    assert orvik.GameManager.get_instance().is_started()


def test_a_folder_or_fifo_as_a_picture_raises_engine_error_and_the_log_says_why(engine):
    engine.start()
    resources = orvik.ResourceManager.get_instance()
    folder = engine.folder / "castle.xp"
    folder.mkdir()
    fifo = engine.folder / "walk.xpa"
    os.mkfifo(fifo)
    for path, reason in ((folder, "Is a directory"), (fifo, "Is a FIFO, not a regular file")):
        with pytest.raises(orvik.EngineError, match="the log says why"):
            resources.load_sprite(str(path), "art")
        assert "RM::loadSprite(): Error! Cannot open file '%s' (%s)." % (path, reason) in engine.messages()


def test_a_start_up_that_failed_can_be_tried_again(engine, monkeypatch):
    monkeypatch.delenv("DISPLAY", raising=False)
    with pytest.raises(orvik.EngineError):
        engine.start("headless:false,\n")
    engine.start()
    assert engine.game.is_started()
    assert "Error starting log manager!" not in engine.messages()


NEEDS_THE_ENGINE = [
    ("Object", lambda: orvik.Object()),
    ("GameManager.run", lambda: orvik.GameManager.get_instance().run()),
    ("ResourceManager.load_sprite", lambda: orvik.ResourceManager.get_instance().load_sprite("hero-spr.txt", "hero")),
    ("ResourceManager.get_sprite", lambda: orvik.ResourceManager.get_instance().get_sprite("hero")),
    ("LogManager.write_log", lambda: orvik.LogManager.get_instance().write_log("hello")),
    ("LogManager.write_log", lambda: orvik.LogManager.get_instance().write_log(orvik.LogLevel.MILESTONE, "hello")),
    ("Config.print_config", lambda: orvik.Config.get_instance().print_config()),
    ("WorldManager.update", lambda: orvik.WorldManager.get_instance().update()),
    ("WorldManager.get_all_objects", lambda: orvik.WorldManager.get_instance().get_all_objects()),
    ("WorldManager.set_view", lambda: orvik.WorldManager.get_instance().set_view(orvik.Box())),
    ("Manager.on_event", lambda: orvik.WorldManager.get_instance().on_event(orvik.EventStep())),
    ("DisplayManager.draw_char", lambda: orvik.DisplayManager.get_instance().draw_char(orvik.Vector(1, 1), "@", orvik.RED)),
    ("DisplayManager.draw_text", lambda: orvik.DisplayManager.get_instance().draw_text(orvik.Vector(1, 1), "hi")),
    ("DisplayManager.present_frame", lambda: orvik.DisplayManager.get_instance().present_frame()),
    ("Frame.draw", lambda: orvik.Frame(1, 1, "#").draw(orvik.Vector(1, 1), orvik.WHITE)),
    ("InputManager.get_input", lambda: orvik.InputManager.get_instance().get_input()),
    ("NetworkManager.listen", lambda: orvik.NetworkManager.get_instance().listen()),
    ("PathManager.cycle", lambda: orvik.PathManager.get_instance().cycle(5)),
    ("splash", lambda: orvik.splash()),
]


def test_every_call_that_needs_the_engine_raises_before_start_up_and_after_shut_down(engine, capfd):
    def walk():
        for name, call in NEEDS_THE_ENGINE:
            with pytest.raises(RuntimeError) as raised:
                call()
            assert type(raised.value) is RuntimeError, name
            assert str(raised.value) == \
                name + ": the engine is not started; call GameManager.get_instance().start_up() first"
        assert capfd.readouterr() == ("", "")

    walk()
    engine.start()
    engine.game.shut_down()
    walk()


def test_wrong_values_are_named_in_the_error(engine):
    engine.start()
    wrong_types = [
        (lambda: orvik.Object().set_position("here"), "(self: orvik._orvik.Object, position: orvik._orvik.Vector)"),
        (lambda: orvik.EventCollision(3, orvik.Object(), orvik.Vector()), "EventCollision(first: Object, second: Object"),
        (lambda: orvik.platform.set_time_source(3), "source: Optional[orvik._orvik.platform.TimeSource]"),
    ]
    for call, names in wrong_types:
        with pytest.raises(TypeError) as raised:
            call()
        assert names in str(raised.value)
        assert "PYBIND11_DETAILED_ERROR_MESSAGES" not in str(raised.value)

    for call, message in [(lambda: orvik.Rgb(300, 0, 0), "Rgb: r must be 0 to 255, not 300"),
                          (lambda: orvik.Rgb(0, -1, 0), "Rgb: g must be 0 to 255, not -1"),
                          (lambda: setattr(orvik.Rgb(), "b", 256), "Rgb: b must be 0 to 255, not 256"),
                          (lambda: orvik.DisplayManager.get_instance().draw_char(orvik.Vector(1, 1), "@", 0, 0, 999),
                           "Rgb: b must be 0 to 255, not 999")]:
        with pytest.raises(ValueError, match="^%s$" % re.escape(message)):
            call()
    assert orvik.Rgb(255, 0, 128) == orvik.Rgb(255, 0, 128) and orvik.Rgb(255, 0, 128).b == 128


def test_none_where_an_object_is_expected_is_a_type_error(engine):
    engine.start()
    thing = orvik.Object()
    world = orvik.WorldManager.get_instance()
    for call in (lambda: world.mark_for_delete(None),
                 lambda: world.move_object(None, orvik.Vector(1, 1)),
                 lambda: world.get_collisions(None, orvik.Vector(1, 1)),
                 lambda: orvik.GameManager.get_instance().register_interest(None, orvik.STEP_EVENT),
                 lambda: thing.find_path(None),
                 lambda: orvik.get_world_box(None),
                 lambda: orvik.get_normal(thing, None),
                 lambda: orvik.EventCollision(None, thing, orvik.Vector(1, 1))):
        with pytest.raises(TypeError, match=r"(?s)expected an orvik object, not None|first: Object.*Invoked with: None"):
            call()
    world.set_view_following(None)
    assert world.get_view_following() is None


def test_a_log_line_with_a_nul_character_is_refused_whole(engine):
    engine.start()
    log = orvik.LogManager.get_instance()
    before = engine.messages()
    for call in (lambda: log.write_log("a\0b"), lambda: log.write_log(0, "a\0b"),
                 lambda: log.write_log(orvik.LogLevel.MILESTONE, "a\0b")):
        with pytest.raises(ValueError, match="LogManager.write_log: the text holds a NUL character"):
            call()
    assert engine.messages() == before
    assert log.write_log("a b") == 3 and engine.messages()[-1] == "a b"


def test_a_file_name_with_a_nul_character_is_refused_whole(engine):
    engine.start()
    resources = orvik.ResourceManager.get_instance()
    existing = engine.folder / "hero-spr.txt"
    existing.write_text(sprite_text(["@"]))
    for load in (resources.load_sprite, resources.load_sound, resources.load_music):
        with pytest.raises(ValueError, match=r"^ResourceManager\.load_\w+: the file name holds a NUL character"):
            load(str(existing) + "\0.wav", "hero")
    assert resources.get_sprite("hero") is None
