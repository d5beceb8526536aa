# labels: window input
"""Real X events, sent with xdotool as a player's keyboard and mouse send them, reach Python
handlers and buttons."""

import os

import orvik
from orvik import Vector
from conftest import pump_until, window_id, xdotool


def test_keys_and_clicks_reach_python_objects_and_buttons(engine):
    engine.start_window("window_title:PyInput%d,\n" % os.getpid())
    keys, clicks = [], []

    class Hero(orvik.Object):
        def __init__(self):
            super().__init__()
            self.register_interest(orvik.KEYBOARD_EVENT)

        def event_handler(self, event):
            if event.get_type() == orvik.KEYBOARD_EVENT:
                keys.append((event.get_key(), event.get_keyboard_action()))
            return 1

    class Quit(orvik.Button):
        def __init__(self):
            super().__init__()
            self.set_view_string("Quit")

        def on_click(self):
            clicks.append(orvik.GameManager.get_instance().get_step_count())

    Hero()
    button = Quit()
    window = window_id()
    xdotool("windowfocus", "--sync", window)

    xdotool("key", "Right")
    assert pump_until(lambda: (orvik.KeyboardKey.RIGHT, orvik.KeyboardAction.KEY_RELEASED) in keys)
    assert keys[0] == (orvik.KeyboardKey.RIGHT, orvik.KeyboardAction.KEY_PRESSED)

    # The button stands at the centre, (40, 12): pixel (512, 400) of the 1024 x 768 window.
    xdotool("mousemove", "--sync", "--window", window, "512", "400")
    assert pump_until(lambda: button.get_color() == orvik.RED)
    xdotool("click", "1")
    assert pump_until(lambda: len(clicks) == 1)
    xdotool("mousemove", "--sync", "--window", window, "100", "100")
    assert pump_until(lambda: button.get_color() == orvik.WHITE)
    assert len(clicks) == 1
