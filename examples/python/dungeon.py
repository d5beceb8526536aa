"""A hero explores generated dungeons, in Python: rooms and corridors, caves and tunnels made by
the engine's map generators from its own seeded generator, as NumPy arrays. The hero sees what
is in sight and remembers, in dimmer colours, what was seen. Arrow keys step, a click on a cell
seen walks there by the path search, N makes a new map, Q quits. Run it from its run folder
(build/examples/python/run). With --demo it plays itself: it steps, walks to the farthest cell
in sight, makes two new maps and quits.
"""

import sys

import numpy
import numpy.typing

import orvik
from orvik import KeyboardAction, KeyboardKey, MouseAction, Rgb, Vector
from scripted import KeyScript, click, demo_requested, key

SIGHT_RADIUS = 8


# The generators with the parameters of the C++ example, so that a seed makes the same maps in both.
def rooms(width: int, height: int, rng: orvik.Rng) -> numpy.typing.NDArray[numpy.bool_]:
    return orvik.bsp_dungeon(width, height, rng, max_depth=5)


def caves(width: int, height: int, rng: orvik.Rng) -> numpy.typing.NDArray[numpy.bool_]:
    return orvik.cellular_caves(width, height, rng)


def tunnels(width: int, height: int, rng: orvik.Rng) -> numpy.typing.NDArray[numpy.bool_]:
    return orvik.drunkard_walk(width, height, rng, cover_percent=35)


KINDS = [("rooms", rooms), ("caves", caves), ("tunnels", tunnels)]
STEPS = {KeyboardKey.LEFT: (-1, 0), KeyboardKey.RIGHT: (1, 0), KeyboardKey.UP: (0, -1), KeyboardKey.DOWN: (0, 1)}

FLOOR_LIT, FLOOR_LIT_BACK = Rgb(190, 170, 120), Rgb(40, 34, 24)
WALL_LIT, WALL_LIT_BACK = Rgb(230, 225, 210), Rgb(92, 80, 62)
FLOOR_REMEMBERED, BLACK = Rgb(60, 64, 92), Rgb(0, 0, 0)
WALL_REMEMBERED, WALL_REMEMBERED_BACK = Rgb(96, 100, 140), Rgb(30, 32, 48)
HERO, STATUS = Rgb(255, 240, 90), Rgb(150, 150, 160)


def walls_of(open_cells):
    """The closed cells beside an open one, the eight neighbours counted."""
    padded = numpy.pad(open_cells, 1)
    height, width = open_cells.shape
    near = numpy.zeros_like(open_cells)
    for dy in (0, 1, 2):
        for dx in (0, 1, 2):
            near |= padded[dy:dy + height, dx:dx + width]
    return near & ~open_cells


class Hero(orvik.Object):
    """One cell, soft so that a diagonal step past the corner of a wall does not stop the walk. It
    walks to a cell by the path search and says where the walk ended."""

    def __init__(self):
        super().__init__()
        self.set_type("Hero")
        self.set_box(orvik.Box(Vector(-0.5, -0.5), 0.99, 0.99))
        self.set_solidness(orvik.Solidness.SOFT)
        self.set_speed(0.5)
        self.walking = False
        self.register_interest(orvik.STEP_EVENT)

    def cell(self):
        position = self.get_position()
        return round(position.x), round(position.y)

    def stand_at(self, x, y):
        self.walking = False
        self.set_follow_path(False)
        self.set_direction(Vector(0, 0))
        self.set_position(Vector(float(x), float(y)))

    def walk_to(self, x, y):
        self.stand_at(*self.cell())
        self.find_path(Vector(float(x), float(y)))

    def event_handler(self, event):
        if event.get_type() == orvik.PATH_EVENT:
            self.walking = event.get_result() == orvik.PATH_FOUND
            if not self.walking:
                orvik.LogManager.get_instance().write_log("Hero | no way there.")
            return super().event_handler(event)
        if event.get_type() == orvik.STEP_EVENT:
            if self.walking and not self.get_follow_path():
                self.walking = False
                orvik.LogManager.get_instance().write_log("Hero | arrived at (%d, %d)." % self.cell())
            return 1
        return super().event_handler(event)


class Dungeon(orvik.Object):
    """The map, what the hero sees and has seen, and the hero, an object that walks by the path
    search between HARD wall objects."""

    def __init__(self, width, height):
        super().__init__()
        self.set_type("Dungeon")
        self.set_solidness(orvik.Solidness.SPECTRAL)
        self.width, self.height = width, height
        self.kind = 0
        self.wall_objects = []
        self.hero = Hero()
        for event in (orvik.STEP_EVENT, orvik.KEYBOARD_EVENT, orvik.MOUSE_EVENT):
            self.register_interest(event)
        self.new_map()

    def new_map(self):
        world = orvik.WorldManager.get_instance()
        for wall in self.wall_objects:
            world.mark_for_delete(wall)
        name, generate = KINDS[self.kind]
        self.kind = (self.kind + 1) % len(KINDS)
        rng = orvik.GameManager.get_instance().get_rng()
        self.open = generate(self.width, self.height, rng)
        self.walls = walls_of(self.open)
        self.wall_objects = []
        for y, x in zip(*numpy.nonzero(self.walls)):
            wall = orvik.Object()
            wall.set_type("Wall")
            wall.set_box(orvik.Box(Vector(-0.5, -0.5), 0.99, 0.99))
            wall.set_position(Vector(float(x), float(y)))
            self.wall_objects.append(wall)
        floor = numpy.argwhere(self.open)
        y, x = floor[rng.choose(len(floor))]
        self.hero.stand_at(x, y)
        self.seen = numpy.zeros_like(self.open)
        self.looked = None
        self.look()
        orvik.LogManager.get_instance().write_log(
            "Dungeon | a new map of %s, %d cells open; the hero stands at (%d, %d)." % (name, len(floor), x, y))

    def look(self):
        if self.looked == self.hero.cell():
            return
        x, y = self.looked = self.hero.cell()
        self.visible = orvik.compute_fov(self.open, (x, y), radius=SIGHT_RADIUS)
        self.seen |= self.visible

    def farthest_in_sight(self):
        """The open cell in sight farthest from the hero, for the demonstration."""
        ys, xs = numpy.nonzero(self.visible & self.open)
        x0, y0 = self.hero.cell()
        far = numpy.argmax((xs - x0) ** 2 + (ys - y0) ** 2)
        return int(xs[far]), int(ys[far])

    def event_handler(self, event):
        kind = event.get_type()
        if kind == orvik.STEP_EVENT:
            self.look()
        elif kind == orvik.KEYBOARD_EVENT:
            self.on_key(event)
        elif kind == orvik.MOUSE_EVENT:
            self.on_mouse(event)
        else:
            return 0
        return 1

    def on_key(self, event):
        if event.get_keyboard_action() != KeyboardAction.KEY_PRESSED:
            return
        if event.get_key() == KeyboardKey.N:
            self.new_map()
        elif event.get_key() == KeyboardKey.Q:
            orvik.GameManager.get_instance().set_game_over()
        elif event.get_key() in STEPS:
            dx, dy = STEPS[event.get_key()]
            x, y = self.hero.cell()
            if self.open[y + dy, x + dx]:
                self.hero.stand_at(x + dx, y + dy)
                self.look()

    def on_mouse(self, event):
        if event.get_mouse_action() != MouseAction.CLICKED or event.get_mouse_button() != orvik.MouseButton.LEFT:
            return
        x, y = round(event.get_mouse_position().x), round(event.get_mouse_position().y)
        if not (0 <= x < self.width and 0 <= y < self.height and self.open[y, x] and self.seen[y, x]):
            return
        orvik.LogManager.get_instance().write_log("Dungeon | walking to (%d, %d)." % (x, y))
        self.hero.walk_to(x, y)

    def draw(self):
        display = orvik.DisplayManager.get_instance()
        for y, x in zip(*numpy.nonzero(self.seen & (self.open | self.walls))):
            lit = self.visible[y, x]
            where = Vector(float(x), float(y))
            if self.open[y, x]:
                display.draw_char(where, "\u00b7", FLOOR_LIT if lit else FLOOR_REMEMBERED, FLOOR_LIT_BACK if lit else BLACK)
            else:
                display.draw_char(where, "#", WALL_LIT if lit else WALL_REMEMBERED,
                                  WALL_LIT_BACK if lit else WALL_REMEMBERED_BACK)
        display.draw_char(self.hero.get_position(), "@", HERO, FLOOR_LIT_BACK)
        status = "Arrows or a click: walk   N: new map (next: %s)   Q: quit" % KINDS[self.kind][0]
        display.draw_text(Vector(self.width / 2, self.height), status, orvik.JUSTIFY_CENTER, STATUS)
        return 0


class Demo(orvik.Object):
    """At step 5, clicks the farthest cell in sight."""

    def __init__(self, dungeon):
        super().__init__()
        self.dungeon = dungeon
        self.set_solidness(orvik.Solidness.SPECTRAL)
        self.register_interest(orvik.STEP_EVENT)

    def event_handler(self, event):
        if event.get_type() == orvik.STEP_EVENT and event.get_step_count() == 5:
            orvik.InputManager.get_instance().on_event(click(*self.dungeon.farthest_in_sight()))
        return 0


def main():
    game = orvik.GameManager.get_instance()
    game.start_up()
    display = orvik.DisplayManager.get_instance()
    dungeon = Dungeon(display.get_horizontal_chars(), display.get_vertical_chars() - 1)
    if demo_requested(sys.argv):
        Demo(dungeon)
        KeyScript([(2, key(KeyboardKey.RIGHT, KeyboardAction.KEY_PRESSED)),
                   (110, key(KeyboardKey.N, KeyboardAction.KEY_PRESSED)),
                   (120, key(KeyboardKey.N, KeyboardAction.KEY_PRESSED)),
                   (130, key(KeyboardKey.Q, KeyboardAction.KEY_PRESSED))])
    game.run()
    game.shut_down()


if __name__ == "__main__":
    main()
