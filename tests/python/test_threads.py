"""The engine runs on the thread that started it: every engine call from another thread raises,
while the game loop runs as at any other time, and leaves the engine as it was."""

import threading

import pytest

import orvik
from orvik import Vector
from conftest import sprite_text


def other_thread_calls(walker, graph, animation):
    """Each engine call another thread might make, by name."""
    game, world = orvik.GameManager.get_instance(), orvik.WorldManager.get_instance()
    resources, log = orvik.ResourceManager.get_instance(), orvik.LogManager.get_instance()
    shape = orvik.Shape()
    shape.set_type(orvik.ShapeType.SQUARE)
    return {
        "GameManager.start_up": game.start_up,
        "GameManager.shut_down": game.shut_down,
        "GameManager.run": game.run,
        "GameManager.set_game_over": game.set_game_over,
        "WorldManager.update": world.update,
        "WorldManager.get_scene_graph": world.get_scene_graph,
        "SceneGraph": graph.active_objects,
        "ResourceManager.get_sprite": lambda: resources.get_sprite("dot"),
        "LogManager.write_log": lambda: log.write_log("from elsewhere"),
        "Animation": lambda: animation.draw(Vector(1, 1)),
        "Object": orvik.Object,
        "Object.set_position": lambda: walker.set_position(Vector(3, 3)),
        "get_world_box": lambda: orvik.get_world_box(walker),
        "world_to_view": lambda: orvik.world_to_view(Vector(1, 1)),
        "spaces_to_pixels": lambda: orvik.spaces_to_pixels(Vector(1, 1)),
        "DisplayManager.get_shake_offset": orvik.DisplayManager.get_instance().get_shake_offset,
        "Frame.draw": lambda: orvik.Frame(1, 1, "x").draw(Vector(1, 1), orvik.RED),
        "Shape.draw": lambda: shape.draw(Vector(1, 1)),
        "match": lambda: orvik.match("a:1,", "a"),
        "platform.set_time_source": lambda: orvik.platform.set_time_source(None),
    }


def test_engine_calls_from_another_thread_raise_while_the_game_loop_runs(engine):
    engine.start("headless:true,\nframe_time:10,\n", virtual_time=False)
    engine.sprite("dot", sprite_text(["."]))
    walker = orvik.Object()
    walker.set_sprite("dot")
    calls = other_thread_calls(walker, orvik.WorldManager.get_instance().get_scene_graph(), walker.get_animation())
    outcomes = {}

    def elsewhere():
        for name, call in calls.items():
            try:
                call()
                outcomes[name] = "returned"
            except RuntimeError as failure:
                outcomes[name] = str(failure)

    class Watcher(orvik.Object):
        def __init__(self):
            super().__init__()
            self.register_interest(orvik.STEP_EVENT)
            self.thread = threading.Thread(target=elsewhere)

        def event_handler(self, event):
            if event.get_step_count() == 1:
                self.thread.start()
            elif event.get_step_count() > 1 and not self.thread.is_alive():
                orvik.GameManager.get_instance().set_game_over()
            return 1

    lines_before = len(engine.messages())
    watcher = Watcher()
    orvik.GameManager.get_instance().run()

    assert outcomes == {name: name + ": the engine runs on the thread that started it; call it from there"
                        for name in calls}
    assert orvik.GameManager.get_instance().is_started()
    assert walker.get_position() == Vector(1, 1)
    assert len(orvik.WorldManager.get_instance().get_all_objects()) == 2 and watcher.get_id() > 0
    assert "from elsewhere" not in engine.messages()[lines_before:]
