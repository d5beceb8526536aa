"""A second game in Python: stars fall, the basket catches them. Move the basket with the
arrow keys or by clicking where it should go; the Quit button ends the game. The basket comes
from a sprite file, the star is drawn in code. Run it from its run folder
(build/examples/python/run). With --demo it plays itself: it walks, clicks, and presses Quit.
"""

import sys

import orvik
from orvik import KeyboardAction, KeyboardKey, MouseAction, Vector
from scripted import KeyScript, click, demo_requested, key

FALL_SPEED = 0.25
BASKET_SPEED = 1.0
STAR_COLUMNS = [20, 60, 40, 30, 50]
STAR_EVERY = 40
BASKET_ROW = 21


def star_sprite():
    """Two frames of one cell, twinkling."""
    sprite = orvik.Sprite(2)
    sprite.set_width(1)
    sprite.set_height(1)
    sprite.set_color(orvik.YELLOW)
    sprite.set_slowdown(4)
    sprite.set_label("star")
    sprite.add_frame(orvik.Frame(1, 1, "*"))
    sprite.add_frame(orvik.Frame(1, 1, "+"))
    return sprite


class Star(orvik.Object):
    """Falls from the top; caught by the basket or lost below the world."""

    def __init__(self, sprite, column):
        super().__init__()
        self.set_type("Star")
        animation = orvik.Animation()
        animation.set_sprite(sprite)
        self.set_animation(animation, True)
        self.set_solidness(orvik.Solidness.SOFT)
        self.set_position(Vector(column, 1))
        self.set_velocity(Vector(0, FALL_SPEED))

    def event_handler(self, event):
        if event.get_type() == orvik.OUT_EVENT:
            orvik.LogManager.get_instance().write_log("Star | lost at column %d." % self.get_position().x)
            orvik.WorldManager.get_instance().mark_for_delete(self)
            return 1
        return 0


class Basket(orvik.Object):
    """Walks along the bottom row with the arrow keys, or to the column clicked."""

    def __init__(self):
        super().__init__()
        self.set_type("Basket")
        self.set_sprite("basket")
        self.set_position(Vector(40, BASKET_ROW))
        self.caught = 0
        self.target = None
        self.register_interest(orvik.KEYBOARD_EVENT)
        self.register_interest(orvik.MOUSE_EVENT)
        self.register_interest(orvik.STEP_EVENT)

    def event_handler(self, event):
        kind = event.get_type()
        if kind == orvik.KEYBOARD_EVENT:
            return self.on_key(event)
        if kind == orvik.MOUSE_EVENT:
            return self.on_mouse(event)
        if kind == orvik.STEP_EVENT:
            return self.on_step()
        if kind == orvik.COLLISION_EVENT:
            return self.on_collision(event)
        return 0

    def on_key(self, key):
        sideways = {KeyboardKey.LEFT: -1, KeyboardKey.RIGHT: 1}.get(key.get_key())
        if sideways is None:
            return 0
        self.target = None
        if key.get_keyboard_action() == KeyboardAction.KEY_PRESSED:
            self.set_velocity(Vector(sideways * BASKET_SPEED, 0))
        elif key.get_keyboard_action() == KeyboardAction.KEY_RELEASED:
            self.set_velocity(Vector(0, 0))
        return 1

    def on_mouse(self, mouse):
        if mouse.get_mouse_action() != MouseAction.CLICKED or mouse.get_mouse_position().y < 3:
            return 0
        self.target = round(mouse.get_mouse_position().x)
        return 1

    def on_step(self):
        if self.target is not None:
            gap = self.target - self.get_position().x
            if abs(gap) < BASKET_SPEED:
                self.set_velocity(Vector(0, 0))
                self.target = None
            else:
                self.set_velocity(Vector(BASKET_SPEED if gap > 0 else -BASKET_SPEED, 0))
        return 1

    def on_collision(self, collision):
        star = collision.get_object1() if collision.get_object2() is self else collision.get_object2()
        if star.get_type() != "Star":
            return 0
        orvik.WorldManager.get_instance().mark_for_delete(star)
        self.caught += 1
        orvik.WorldManager.get_instance().on_event(orvik.EventView("Stars", 1, True))
        sound = orvik.ResourceManager.get_instance().get_sound("catch")
        if sound:
            sound.play()
        orvik.LogManager.get_instance().write_log(
            "Basket | caught star %d at step %d." % (self.caught, orvik.GameManager.get_instance().get_step_count()))
        return 1


class Sky(orvik.Object):
    """Lets a star fall every STAR_EVERY steps, over the columns in turn."""

    def __init__(self):
        super().__init__()
        self.set_type("Sky")
        self.set_solidness(orvik.Solidness.SPECTRAL)
        self.set_visible(False)
        self.sprite = star_sprite()
        self.stars = 0
        self.register_interest(orvik.STEP_EVENT)

    def event_handler(self, event):
        if event.get_type() == orvik.STEP_EVENT and event.get_step_count() % STAR_EVERY == 0:
            Star(self.sprite, STAR_COLUMNS[self.stars % len(STAR_COLUMNS)])
            self.stars += 1
        return 1


class QuitButton(orvik.Button):
    def __init__(self):
        super().__init__()
        self.set_view_string("Quit")
        self.set_location(orvik.ViewObjectLocation.TOP_LEFT)

    def on_click(self):
        orvik.LogManager.get_instance().write_log("Quit | clicked.")
        orvik.GameManager.get_instance().set_game_over()


def demo_actions():
    """Under each of the first five stars in turn, by keys and by clicks, then Quit."""
    quit_at = orvik.WorldManager.get_instance().get_view().get_horizontal() / 6
    return [(2, key(KeyboardKey.LEFT, KeyboardAction.KEY_PRESSED)),
            (22, key(KeyboardKey.LEFT, KeyboardAction.KEY_RELEASED)),
            (74, click(60, 12)),
            (120, key(KeyboardKey.LEFT, KeyboardAction.KEY_PRESSED)),
            (140, key(KeyboardKey.LEFT, KeyboardAction.KEY_RELEASED)),
            (160, click(30, 12)),
            (200, key(KeyboardKey.RIGHT, KeyboardAction.KEY_PRESSED)),
            (220, key(KeyboardKey.RIGHT, KeyboardAction.KEY_RELEASED)),
            (240, click(quit_at, 1))]


def main():
    game = orvik.GameManager.get_instance()
    try:
        game.start_up()
        resources = orvik.ResourceManager.get_instance()
        resources.load_sprite("sprites/basket-spr.txt", "basket")
        resources.load_sound("sounds/damage.wav", "catch")
        score = orvik.ViewObject()
        score.set_view_string("Stars")
        score.set_location(orvik.ViewObjectLocation.TOP_RIGHT)
        score.set_color(orvik.YELLOW)
        QuitButton()
        Basket()
        Sky()
        if demo_requested(sys.argv):
            KeyScript(demo_actions())
        game.run()
    finally:
        game.shut_down()


if __name__ == "__main__":
    main()
