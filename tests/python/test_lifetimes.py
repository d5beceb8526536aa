"""Who owns what: the world owns objects made in Python, keeps their Python part while it holds
them, and empties every handle to an object it deletes."""

import gc
import threading
import weakref

import pytest

import orvik
from orvik import Vector


class Walker(orvik.Object):
    def __init__(self):
        super().__init__()
        self.steps = 0
        self.register_interest(orvik.STEP_EVENT)

    def event_handler(self, event):
        if event.get_type() == orvik.STEP_EVENT:
            self.steps += 1
            return 1
        return 0


def test_the_world_keeps_an_object_whose_references_the_script_dropped(engine):
    engine.start()
    Walker().set_type("kept")
    gc.collect()
    game = orvik.GameManager.get_instance()
    game.on_event(orvik.EventStep(0))
    game.on_event(orvik.EventStep(1))

    (walker,) = orvik.WorldManager.get_instance().get_scene_graph().objects_of_type("kept")
    # The same Python object, with its attributes, not a new handle.
    assert type(walker) is Walker and walker.steps == 2


def test_a_deleted_objects_handles_raise_reference_error(engine):
    engine.start()
    world = orvik.WorldManager.get_instance()
    walker, plain = Walker(), orvik.Object()
    walker_ref = weakref.ref(walker)
    listed = world.get_all_objects()
    world.mark_for_delete(walker)
    world.mark_for_delete(plain)
    world.update()

    for handle in listed + [walker, plain]:
        with pytest.raises(ReferenceError, match="deleted this object"):
            handle.get_position()
    with pytest.raises(ReferenceError):
        world.mark_for_delete(walker)
    with pytest.raises(ReferenceError):
        orvik.GameManager.get_instance().register_interest(plain, orvik.STEP_EVENT)
    assert "deleted" in repr(walker)
    # The world let go of the Python part: only the script's own references keep it now.
    del walker, handle, listed
    gc.collect()
    assert walker_ref() is None
    assert world.get_all_objects() == []


def test_an_event_kept_past_its_delivery_stays_safe(engine):
    engine.start()
    world = orvik.WorldManager.get_instance()
    kept = []

    class Keeper(orvik.Object):
        def event_handler(self, event):
            kept.append(event)
            return 1

    mover, wall = Keeper(), orvik.Object()
    mover.set_velocity(Vector(1, 0))
    wall.set_position(Vector(2, 1))
    mover.register_interest(orvik.STEP_EVENT)
    orvik.GameManager.get_instance().on_event(orvik.EventStep(4))
    orvik.GameManager.get_instance().on_event(orvik.EventStep(5))
    world.update()
    world.mark_for_delete(wall)
    world.update()

    first, second, collision = kept[:3]
    # Each kept step event is a copy of its own; the collision still names the wall, gone now.
    assert (first.get_step_count(), second.get_step_count()) == (4, 5)
    assert collision.get_object1() is mover
    with pytest.raises(ReferenceError):
        collision.get_object2().get_type()


def test_shutting_down_empties_every_handle_and_objects_need_a_started_engine(engine):
    engine.start()
    engine.sprite("dot", "<HEADER>\nframes 1\nwidth 1\nheight 1\n</HEADER>\n<BODY>\n.\nend\n</BODY>\n<FOOTER>\nversion 1\n</FOOTER>\n")
    resources = orvik.ResourceManager.get_instance()
    loaded = resources.get_sprite("dot")
    built = orvik.Sprite(1)
    walker = Walker()
    walker.set_sprite("dot")
    animation = walker.get_animation()
    orvik.GameManager.get_instance().shut_down()

    with pytest.raises(ReferenceError):
        walker.get_id()
    with pytest.raises(ReferenceError):
        loaded.get_label()
    with pytest.raises(ReferenceError):
        animation.get_sprite()
    assert built.get_frame_count() == 0
    for make in (orvik.Object, Walker, orvik.ViewObject):
        with pytest.raises(RuntimeError, match="not started"):
            make()
    with pytest.raises(RuntimeError, match="not started"):
        orvik.GameManager.get_instance().run()


def test_objects_belong_to_the_thread_that_started_the_engine(engine):
    engine.start()
    walker = Walker()
    failures = []

    def elsewhere():
        for attempt in (orvik.Object, lambda: walker.set_position(Vector(3, 3)),
                        lambda: orvik.WorldManager.get_instance().get_all_objects()):
            try:
                attempt()
            except RuntimeError as failure:
                failures.append(str(failure))

    thread = threading.Thread(target=elsewhere)
    thread.start()
    thread.join()
    assert len(failures) == 3 and all("thread that started it" in f for f in failures)
    assert walker.get_position() == Vector(1, 1)
    assert len(orvik.WorldManager.get_instance().get_all_objects()) == 1


def test_many_objects_made_and_deleted_through_the_game_loop(engine):
    engine.start("headless:true,\nframe_time:0,\n")
    made = []

    class Spawner(orvik.Object):
        def __init__(self):
            super().__init__()
            self.register_interest(orvik.STEP_EVENT)

        def event_handler(self, event):
            step = event.get_step_count()
            for _ in range(20):
                child = Walker()
                made.append(weakref.ref(child))
                orvik.WorldManager.get_instance().mark_for_delete(child)
            gc.collect()
            if step == 49:
                orvik.GameManager.get_instance().set_game_over()
            return 1

    Spawner()
    orvik.GameManager.get_instance().run()
    gc.collect()
    assert len(made) == 1000 and all(ref() is None for ref in made)
    assert len(orvik.WorldManager.get_instance().get_all_objects()) == 1
