"""Python subclasses of the engine's objects: the events they get, with their own kinds, and
the collisions between them."""

import pytest

import orvik
from orvik import Vector


class Recorder(orvik.Object):
    """Registers for `types` and keeps every event it is handed."""

    def __init__(self, *types):
        super().__init__()
        self.events = []
        for event_type in types:
            self.register_interest(event_type)

    def event_handler(self, event):
        self.events.append(event)
        return 1


def test_events_reach_python_handlers_with_their_own_kind(engine):
    engine.start()
    recorder = Recorder(orvik.STEP_EVENT, orvik.KEYBOARD_EVENT, orvik.MOUSE_EVENT, "damage")
    game = orvik.GameManager.get_instance()

    assert game.on_event(orvik.EventStep(7)) == 1
    key = orvik.EventKeyboard()
    key.set_key(orvik.KeyboardKey.Q)
    key.set_keyboard_action(orvik.KeyboardAction.KEY_RELEASED)
    assert orvik.InputManager.get_instance().on_event(key) == 1
    mouse = orvik.EventMouse()
    mouse.set_mouse_action(orvik.MouseAction.CLICKED)
    mouse.set_mouse_position(Vector(3, 4))
    orvik.InputManager.get_instance().on_event(mouse)

    class Damage(orvik.Event):
        def __init__(self, amount):
            super().__init__()
            self.set_type("damage")
            self.amount = amount

    damage = Damage(5)
    assert orvik.WorldManager.get_instance().on_event(damage) == 1

    step, pressed, clicked, hurt = recorder.events
    assert type(step) is orvik.EventStep and step.get_step_count() == 7
    assert type(pressed) is orvik.EventKeyboard
    assert (pressed.get_key(), pressed.get_keyboard_action()) == (orvik.KeyboardKey.Q, orvik.KeyboardAction.KEY_RELEASED)
    assert type(clicked) is orvik.EventMouse and clicked.get_mouse_position() == Vector(3, 4)
    # An event made in Python comes back as itself, with its own attributes.
    assert hurt is damage and hurt.amount == 5


def test_the_game_loop_steps_python_objects_in_registration_order(engine):
    engine.start("headless:true,\nframe_time:33,\n")
    order = []

    class Counter(orvik.Object):
        def __init__(self, name, last_step):
            super().__init__()
            self.name = name
            self.last_step = last_step
            self.register_interest(orvik.STEP_EVENT)

        def event_handler(self, event):
            order.append((self.name, event.get_step_count()))
            if event.get_step_count() == self.last_step:
                orvik.GameManager.get_instance().set_game_over()
            return 1

    Counter("a", 2)
    Counter("b", 99)
    orvik.GameManager.get_instance().run()

    assert order == [("a", 0), ("b", 0), ("a", 1), ("b", 1), ("a", 2), ("b", 2)]
    # Three frames of 33 ms slept in virtual time: Python handlers do not disturb the loop.
    assert engine.time.get_sleeps() == [33000, 33000, 33000]


def test_an_override_reaches_the_engines_own_handler_through_super(engine):
    engine.start()

    class Partly(orvik.Object):
        def event_handler(self, event):
            if event.get_type() == "mine":
                return 1
            return super().event_handler(event)

    partly, plain = Partly(), orvik.Object()
    mine = orvik.Event()
    mine.set_type("mine")
    assert partly.event_handler(mine) == 1
    # A path event goes to the engine's own handler through super(): the object takes the path.
    found = orvik.EventPath()
    found.set_result(orvik.PATH_FOUND)
    found.set_path(orvik.Path([Vector(1, 1), Vector(2, 2)]))
    assert partly.event_handler(found) == 1
    assert partly.get_path().get_points() == [Vector(1, 1), Vector(2, 2)]
    assert partly.get_follow_path()
    assert plain.event_handler(mine) == 0


def test_a_handler_that_keeps_the_path_event_to_itself_hears_of_the_search_once(engine):
    engine.start()
    engine.world.set_boundary(orvik.Box(Vector(0, 0), 5, 5))

    class Seeker(orvik.Object):
        def __init__(self):
            super().__init__()
            self.results = []

        def event_handler(self, event):
            if event.get_type() != orvik.PATH_EVENT:
                return 0
            self.results.append(event.get_result())
            if len(self.results) > 5:
                # Hands the search back so that a repeating report cannot hold the test for good.
                return super().event_handler(event)
            return 1

    seeker = Seeker()
    assert seeker.find_path(Vector(4, 4)) is None
    paths = orvik.PathManager.get_instance()
    for _ in range(3):
        paths.cycle(0)
    assert seeker.results == [orvik.PATH_FOUND]


def test_collisions_give_both_objects_and_the_place(engine):
    engine.start()
    world = orvik.WorldManager.get_instance()
    mover, wall, coin = Recorder(), Recorder(), Recorder()
    mover.set_position(Vector(10, 5))
    mover.set_velocity(Vector(1, 0))
    wall.set_position(Vector(12, 5))
    coin.set_position(Vector(11, 5))
    coin.set_solidness(orvik.Solidness.SOFT)

    world.update()  # onto the coin: a SOFT obstacle does not stop the move
    world.update()  # onto the wall: a HARD one does

    assert mover.get_position() == Vector(11, 5)
    first, second = mover.events
    assert (first.get_object1(), first.get_object2(), first.get_position()) == (mover, coin, Vector(11, 5))
    assert first.get_object1() is mover and first.get_object2() is coin
    assert second.get_object2() is wall and second.get_position() == Vector(12, 5)
    assert [e.get_object1() for e in coin.events + wall.events] == [mover, mover]
    assert [type(e) for e in mover.events] == [orvik.EventCollision] * 2


def test_view_objects_and_buttons_subclass_too(engine):
    engine.start()
    clicks = []

    class Score(orvik.ViewObject):
        def event_handler(self, event):
            if event.get_type() == orvik.VIEW_EVENT:
                clicks.append("view")
            return super().event_handler(event)

    class Quit(orvik.Button):
        def on_click(self):
            clicks.append("click")

    score = Score()
    score.set_view_string("Score")
    orvik.WorldManager.get_instance().on_event(orvik.EventView("Score", 3, True))
    assert score.get_value() == 3

    button = Quit()
    button.set_view_string("Quit")
    button.set_location(orvik.ViewObjectLocation.CENTER_CENTER)
    press = orvik.EventMouse()
    press.set_mouse_action(orvik.MouseAction.CLICKED)
    press.set_mouse_position(Vector(40, 12))
    orvik.InputManager.get_instance().on_event(press)
    assert clicks == ["view", "click"]
    assert button.get_color() == orvik.RED
    # " Quit " and its frame, centred on (40, 12), take cells 36 to 43 of rows 11 to 13.
    assert button.get_drawn_box() == orvik.Box(Vector(36, 11), 8, 3)
    assert button.is_pointer_over(Vector(36, 11)) and not button.is_pointer_over(Vector(44, 12))
