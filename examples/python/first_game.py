"""The first game of docs/first-game.md, in Python: walk the hero with the arrow keys, collect
the three coins, mind the wall. Run it from its run folder (build/examples/python/run: the
configuration, the font, sprites/ and sounds/). With ORVIK_REPLAY naming the page's record
(examples/first-game/demo.rec) it plays itself and stops on its own.
"""

import orvik
from orvik import KeyboardAction, KeyboardKey, Vector

SPEED = 0.25
COIN_PLACES = [Vector(25, 12), Vector(50, 5), Vector(50, 19)]
ARROWS = {
    KeyboardKey.LEFT: Vector(-1, 0),
    KeyboardKey.RIGHT: Vector(1, 0),
    KeyboardKey.UP: Vector(0, -1),
    KeyboardKey.DOWN: Vector(0, 1),
}


class Hero(orvik.Object):
    """The player: walks while an arrow key is held, is stopped by walls and picks up coins.
    Picking up the last coin ends the game."""

    def __init__(self, coins):
        super().__init__()
        self.coins_left = coins
        self.score = 0
        self.set_type("Hero")
        self.set_sprite("hero")
        self.register_interest(orvik.KEYBOARD_EVENT)

    def event_handler(self, event):
        if event.get_type() == orvik.KEYBOARD_EVENT:
            self.on_key(event)
            return 1
        if event.get_type() == orvik.COLLISION_EVENT:
            self.on_collision(event)
            return 1
        return 0

    def on_key(self, key):
        direction = ARROWS.get(key.get_key())
        if direction is None:
            return
        if key.get_keyboard_action() == KeyboardAction.KEY_PRESSED:
            self.set_direction(direction)
            self.set_speed(SPEED)
        elif key.get_keyboard_action() == KeyboardAction.KEY_RELEASED and self.get_direction() == direction:
            self.set_speed(0)

    def on_collision(self, collision):
        other = collision.get_object2() if collision.get_object1() is self else collision.get_object1()
        if other.get_type() == "Coin":
            self.pick_up(other)

    def pick_up(self, coin):
        orvik.WorldManager.get_instance().mark_for_delete(coin)
        sound = orvik.ResourceManager.get_instance().get_sound("coin")
        if sound:
            sound.play()
        self.score += 10
        self.coins_left -= 1
        orvik.WorldManager.get_instance().on_event(orvik.EventView("Score", 10, True))
        step = orvik.GameManager.get_instance().get_step_count()
        log = orvik.LogManager.get_instance()
        log.write_log("Hero | coin picked up at step %d, score %d." % (step, self.score))
        if self.coins_left == 0:
            log.write_log("Hero | every coin picked up.")
            orvik.GameManager.get_instance().set_game_over()


def load_resources():
    resources = orvik.ResourceManager.get_instance()
    resources.load_sprite("sprites/hero-spr.txt", "hero")
    resources.load_sprite("sprites/wall-spr.txt", "wall")
    resources.load_sprite("sprites/coin-spr.txt", "coin")
    resources.load_sound("sounds/coin.wav", "coin")


def place(kind, position):
    thing = orvik.Object()
    thing.set_type(kind)
    thing.set_sprite("coin" if kind == "Coin" else "wall")
    thing.set_position(position)
    return thing


def populate_world():
    place("Wall", Vector(40, 12))
    for where in COIN_PLACES:
        place("Coin", where).set_solidness(orvik.Solidness.SOFT)
    score = orvik.ViewObject()
    score.set_view_string("Score")
    score.set_location(orvik.ViewObjectLocation.TOP_RIGHT)
    score.set_color(orvik.YELLOW)
    Hero(len(COIN_PLACES)).set_position(Vector(10, 12))


def main():
    game = orvik.GameManager.get_instance()
    try:
        game.start_up()
        load_resources()
        populate_world()
        game.run()
    finally:
        game.shut_down()


if __name__ == "__main__":
    main()
