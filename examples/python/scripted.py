"""What the Python examples share: a script that plays the player, as examples/support/KeyScript
does for the C++ ones."""

import orvik


class KeyScript(orvik.Object):
    """Plays input to the game without a player: at each scripted step it hands the event to the
    input manager's dispatch, which delivers it exactly as it delivers the window's. At `end_step`,
    when given, it ends the game, so a scripted run always stops on its own."""

    def __init__(self, events, end_step=None):
        super().__init__()
        self.events = list(events)
        self.end_step = end_step
        self.set_type("KeyScript")
        self.set_solidness(orvik.Solidness.SPECTRAL)
        self.set_visible(False)
        self.register_interest(orvik.STEP_EVENT)

    def event_handler(self, event):
        if event.get_type() != orvik.STEP_EVENT:
            return 0
        step = event.get_step_count()
        while self.events and self.events[0][0] <= step:
            orvik.InputManager.get_instance().on_event(self.events.pop(0)[1])
        if self.end_step is not None and step >= self.end_step:
            orvik.LogManager.get_instance().write_log("KeyScript | script over at step %d." % step)
            orvik.GameManager.get_instance().set_game_over()
        return 1


def key(which, action):
    """A keyboard event: `which` key, pressed, released or held."""
    event = orvik.EventKeyboard()
    event.set_key(which)
    event.set_keyboard_action(action)
    return event


def click(x, y):
    """A left click at cell (x, y)."""
    event = orvik.EventMouse()
    event.set_mouse_action(orvik.MouseAction.CLICKED)
    event.set_mouse_button(orvik.MouseButton.LEFT)
    event.set_mouse_position(orvik.Vector(x, y))
    return event


def demo_requested(arguments):
    """Whether the program's arguments ask for the scripted run ("--demo")."""
    return "--demo" in arguments[1:]
