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


def reenter(refused):
    """Tries each call that starts or stops the engine, deletes objects or runs the loop; notes
    the calls refused."""
    game, world = orvik.GameManager.get_instance(), orvik.WorldManager.get_instance()
    for call in (world.update, game.shut_down, game.start_up, game.run, orvik.splash):
        try:
            call()
        except RuntimeError as failure:
            refused.append(str(failure).split(":")[0])


REENTRY = ["WorldManager.update", "GameManager.shut_down", "GameManager.start_up", "GameManager.run", "splash"]


@pytest.mark.parametrize("hook", ["__del__", "weakref callback"])
@pytest.mark.parametrize("deletion", ["update", "shut_down"])
def test_python_code_that_a_deletion_sets_off_cannot_pull_the_world_away(engine, hook, deletion):
    engine.start()
    refused = []

    class Doomed(orvik.Object):
        if hook == "__del__":
            def __del__(self):
                reenter(refused)

    doomed, bystander = Doomed(), Walker()
    if hook == "weakref callback":
        kept = weakref.ref(doomed, lambda _: reenter(refused))  # noqa: F841
    world = orvik.WorldManager.get_instance()
    if deletion == "update":
        world.mark_for_delete(doomed)
        del doomed
        world.update()
        assert world.get_all_objects() == [bystander]
        orvik.GameManager.get_instance().shut_down()
    else:
        del doomed
        orvik.GameManager.get_instance().shut_down()

    assert refused == REENTRY
    assert engine.messages()[-2:] == ["*" * 52, "** Game engine stopped **"]
    assert engine.messages().count("** Game engine stopped **") == 1


def test_what_the_garbage_collector_sets_off_cannot_pull_the_world_away(engine):
    engine.start()
    world = orvik.WorldManager.get_instance()
    for _ in range(50):
        orvik.Object()
    refused = []

    class Knot:
        def __init__(self):
            self.itself = self

        def __del__(self):
            for listed in world.get_all_objects():
                world.mark_for_delete(listed)
            reenter(refused)

    Knot()
    threshold = gc.get_threshold()
    gc.set_threshold(1)
    try:
        listed = world.get_all_objects()
    finally:
        gc.set_threshold(*threshold)

    assert refused == REENTRY
    assert len(listed) == 50 and len({thing.get_id() for thing in listed}) == 50


def test_an_animation_of_a_freed_sprite_raises_reference_error(engine):
    engine.start()
    engine.sprite("dot", "<HEADER>\nframes 1\nwidth 3\nheight 2\n</HEADER>\n<BODY>\n...\n...\nend\n</BODY>\n<FOOTER>\nversion 1\n</FOOTER>\n")
    walker = Walker()
    walker.set_sprite("dot")
    loaded = walker.get_animation()
    built = orvik.Animation()
    built.set_sprite(orvik.Sprite(1))
    assert loaded.get_box() == orvik.Box(Vector(-1.5, -1), 3, 2)
    orvik.GameManager.get_instance().shut_down()
    engine.start()
    engine.sprite("dot", "<HEADER>\nframes 1\nwidth 1\nheight 1\n</HEADER>\n<BODY>\n.\nend\n</BODY>\n<FOOTER>\nversion 1\n</FOOTER>\n")
    holder = orvik.Object()

    for call in (loaded.get_sprite, loaded.get_box, lambda: loaded.draw(Vector(1, 1)), loaded.get_name,
                 lambda: loaded.set_name("dot"), loaded.get_index, lambda: loaded.set_index(0),
                 loaded.get_slowdown_count, lambda: loaded.set_slowdown_count(0), loaded.serialize,
                 lambda: loaded.deserialize("sprite_name:dot,"), lambda: loaded.set_sprite(None),
                 lambda: holder.set_animation(loaded)):
        with pytest.raises(ReferenceError, match="freed this animation's sprite"):
            call()
    assert holder.get_animation().get_sprite() is None
    assert built.get_sprite().get_frame_count() == 0 and built.get_box() == orvik.Box(Vector(0, 0), 0, 0)


def test_a_handle_stays_empty_once_the_engine_has_deleted_its_object(engine):
    engine.start()
    made = []

    class Maker(orvik.Object):
        def __del__(self):
            try:
                made.append(orvik.Object())
            except RuntimeError as failure:
                made.append(str(failure))

    Maker()
    emptied = orvik.Object()
    orvik.WorldManager.get_instance().mark_for_delete(emptied)
    orvik.WorldManager.get_instance().update()
    with pytest.raises(ReferenceError, match="its handle stays empty"):
        emptied.__init__()
    with pytest.raises(ReferenceError):
        emptied.get_id()
    orvik.GameManager.get_instance().shut_down()

    assert made == ["Object: the engine is shutting down"]
    with pytest.raises(ReferenceError):
        emptied.__init__()
