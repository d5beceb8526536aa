"""A small game written with every annotation, for the type checker: it uses the stubs as a game
does (subclasses, handlers, keyword arguments, colours, events, optional results), so that a stub
that names a parameter or a type wrongly fails test_stubs.py. It is checked, not run."""

from typing import List, Optional

import orvik
from orvik import Rgb, Vector


class Walker(orvik.Object):
    def __init__(self, start: Vector) -> None:
        super().__init__()
        self.steps = 0
        self.set_type("Walker")
        self.set_position(position=start)
        self.set_velocity(Vector(0.5, 0))
        self.register_interest(orvik.STEP_EVENT)
        self.register_interest(event_type=orvik.KEYBOARD_EVENT)

    def event_handler(self, event: orvik.Event) -> int:
        if isinstance(event, orvik.EventStep):
            self.steps = event.get_step_count()
            return 1
        if isinstance(event, orvik.EventKeyboard) and event.get_key() == orvik.KeyboardKey.Q:
            orvik.GameManager.get_instance().set_game_over(game_over=True)
            return 1
        if isinstance(event, orvik.EventCollision):
            other: orvik.Object = event.get_object2()
            orvik.WorldManager.get_instance().mark_for_delete(obj=other)
        return 0

    def draw(self) -> int:
        display = orvik.DisplayManager.get_instance()
        display.draw_char(self.get_position(), "@", Rgb(r=230, g=190, b=40), background=Rgb(10, 20, 90))
        display.draw_text(position=Vector(1, 1), text="steps %d" % self.steps, justification=orvik.JUSTIFY_LEFT,
                          color=orvik.WHITE)
        return super().draw()


class Quit(orvik.Button):
    def on_click(self) -> None:
        orvik.GameManager.get_instance().set_game_over()


def box_of(walker: Walker) -> orvik.Box:
    corner: Vector = walker.get_position() + Vector(-1, -1)
    return orvik.Box(corner=corner, horizontal=2.0, vertical=2.0)


def frames() -> orvik.Sprite:
    styles: List[orvik.CellStyle] = [orvik.CellStyle(foreground=Rgb(255, 0, 0)), orvik.CellStyle(transparent=True)]
    sprite = orvik.Sprite(max_frames=1)
    sprite.add_frame(frame=orvik.Frame(2, 1, "┌┐", styles))
    sprite.set_label("corner")
    return sprite


def main() -> None:
    game = orvik.GameManager.get_instance()
    log = orvik.LogManager.get_instance()
    game.start_up()
    try:
        orvik.ResourceManager.get_instance().load_sprite(filename="sprites/walker-spr.txt", label="walker")
        walker = Walker(Vector(x=10, y=12))
        quit_button = Quit()
        quit_button.set_view_string("Quit")
        quit_button.set_location(orvik.ViewObjectLocation.TOP_RIGHT)
        quit_button.set_highlight_color(Rgb(250, 128, 114))
        orvik.DisplayManager.get_instance().start_shake(scale_x=2, scale_y=1, duration=10)
        world = orvik.WorldManager.get_instance()
        world.set_view_following(walker)
        near: List[orvik.Object] = world.get_collisions(walker, walker.predict_position())
        inside = orvik.box_contains_position(box_of(walker), Vector(10, 12))
        log.write_log(orvik.LogLevel.MILESTONE, "%d near, inside: %s" % (len(near), inside))
        name: Optional[orvik.Color] = orvik.color_from_name("red")
        red, green, blue = orvik.color_to_rgb(orvik.RED)
        log.write_log(text="red is %s, %d %d %d" % (name, red, green, blue))
        frames().draw(0, Vector(5, 5), " ")
        orvik.platform.set_time_source(orvik.platform.VirtualTimeSource())
        game.run()
    finally:
        orvik.platform.set_time_source(None)
        game.shut_down()
