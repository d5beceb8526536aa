# labels: window
"""Python objects drawn in the real window: their sprites and their text, read back as pixels."""

import math
import os

import orvik
from orvik import Vector
from conftest import WindowPicture, sprite_text

RED = (255, 0, 0)
CYAN = (0, 255, 255)
YELLOW = (0, 0, 0)


def cell(x, y):
    """The pixels of the cell at column x and row y of the default 1024 x 768 window of 80 x 24
    cells, 12.8 pixels wide and 32 high: those whose centres lie in it."""
    return dict(left=math.ceil(x * 12.8 - 0.5), top=y * 32, right=math.ceil((x + 1) * 12.8 - 0.5),
                bottom=(y + 1) * 32)


def within(bounds, left, top, right, bottom):
    return left <= bounds[0] and top <= bounds[1] and bounds[2] <= right and bounds[3] <= bottom


def test_a_python_objects_sprite_and_its_own_text_are_drawn_in_the_window(engine):
    engine.start_window("window_title:PyWindow%d,\n" % os.getpid())
    engine.sprite("block", sprite_text(["##", "##"], color="red"))

    class Sign(orvik.Object):
        def __init__(self):
            super().__init__()
            self.set_sprite("block")
            self.set_position(Vector(10.5, 5.5))

        def draw(self):
            super().draw()
            display = orvik.DisplayManager.get_instance()
            return display.draw_text(Vector(30, 5), "Hi", orvik.JUSTIFY_LEFT, orvik.CYAN)

    Sign()
    orvik.WorldManager.get_instance().draw()
    picture = WindowPicture()

    assert (picture.width, picture.height) == (1024, 768)
    # The 2 x 2 sprite centred on (10.5, 5.5) fills columns 10 and 11 of rows 5 and 6 with red
    # glyphs, and nothing else is red.
    for x, y in ((10, 5), (11, 5), (10, 6), (11, 6)):
        assert picture.count(RED, **cell(x, y)) > 40, (x, y)
    assert within(picture.bounds(RED), 128, 160, 160, 224)
    # The text drawn by the Python draw() starts at column 30 of row 5: two cyan glyphs.
    assert picture.count(CYAN, **cell(30, 5)) > 20 and picture.count(CYAN, **cell(31, 5)) > 10
    assert within(picture.bounds(CYAN), 384, 160, 410, 192)


def test_a_python_view_object_and_a_sprite_built_in_code(engine):
    engine.start_window("window_title:PyView%d,\n" % os.getpid())
    star = orvik.Sprite(1)
    star.set_width(3)
    star.set_height(1)
    star.set_color(orvik.RED)
    star.add_frame(orvik.Frame(3, 1, "*-*"))

    class Twinkle(orvik.Object):
        def __init__(self):
            super().__init__()
            animation = orvik.Animation()
            animation.set_sprite(star)
            self.set_animation(animation, True)
            self.set_position(Vector(40, 20))

    class Score(orvik.ViewObject):
        pass

    Twinkle()
    score = Score()
    score.set_view_string("Score")
    score.set_border(False)
    score.set_color(orvik.CYAN)
    score.set_location(orvik.ViewObjectLocation.TOP_LEFT)
    orvik.WorldManager.get_instance().draw()
    picture = WindowPicture()

    # "*-*" centred on column 40 of row 20: columns 39 to 41.
    for x in (39, 40, 41):
        assert picture.count(RED, **cell(x, 20)) > 3, x
    assert within(picture.bounds(RED), int(39 * 12.8), 640, int(42 * 12.8), 672)
    # "Score 0" centred on column 80 / 6 of row 0: from column 10.33 to 17.33.
    assert within(picture.bounds(CYAN), int(10.33 * 12.8), 0, int(17.34 * 12.8) + 2, 32)
    assert picture.bounds(CYAN)[0] <= int(10.33 * 12.8) + 6 and picture.bounds(CYAN)[2] > int(16.33 * 12.8) + 4


def test_code_points_in_any_colour_on_backgrounds_of_their_own(engine):
    engine.start_window("window_title:PyColour%d,\n" % os.getpid())
    gold, plum, teal, navy = (230, 190, 40), (90, 20, 80), (20, 160, 150), (10, 20, 90)
    display = orvik.DisplayManager.get_instance()
    display.draw_char(Vector(5, 3), "█", orvik.Rgb(*gold), orvik.Rgb(*plum))
    display.draw_text(Vector(20, 3), "Привет", orvik.JUSTIFY_LEFT, orvik.Rgb(*teal), orvik.Rgb(*navy))
    styled = orvik.Frame(2, 1, "┌┐", [orvik.CellStyle(foreground=orvik.Rgb(*gold)),
                                     orvik.CellStyle(transparent=True)])
    styled.draw(Vector(40.5, 10), orvik.RED, "\0")
    banner = orvik.ViewObject()
    banner.set_view_string("Ωμέγα")
    banner.set_border(False)
    banner.set_draw_value(False)
    banner.set_color(orvik.Rgb(*teal))
    banner.set_background_color(orvik.Rgb(*plum))
    banner.set_location(orvik.ViewObjectLocation.BOTTOM_CENTER)
    assert banner.get_color_rgb() == orvik.Rgb(*teal) and banner.get_background_color() == orvik.Rgb(*plum)
    banner.draw()
    picture = WindowPicture()

    # The full block fills its cell with gold, and its plum background, painted first on the
    # same cell, shows nowhere around it.
    assert picture.count(gold, left=50, top=64, right=90, bottom=160) == 13 * 32
    assert picture.count(gold, **cell(5, 3)) == 13 * 32
    assert picture.count(plum, left=50, top=64, right=90, bottom=160) == 0
    # Six Cyrillic letters in teal, each in its own cell on navy.
    for x in range(20, 26):
        assert picture.count(teal, **cell(x, 3)) > 10, x
        assert picture.count(navy, **cell(x, 3)) > 100, x
    assert picture.count(navy, **cell(26, 3)) == 0 and picture.count(teal, **cell(27, 3)) == 0
    # The frame's first cell in its own gold; its second, transparent, would be drawn in the
    # frame's red.
    assert picture.count(gold, **cell(40, 10)) > 10
    assert picture.count(RED) == 0
    # "Ωμέγα", five cells in teal on plum, centred on the last row.
    assert picture.count(teal, top=23 * 32) > 5 * 10
    assert within(picture.bounds(plum), 62, 96, int(43 * 12.8), 768)
    assert picture.count(plum, top=23 * 32) > 5 * 100

