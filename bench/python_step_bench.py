"""The Python binding's cost of delivering step events: 1,000 Python objects that handle step
events, against a plain Python call of the same method and against the same world of 1,000 C++
objects, each figure beside its baseline measured in the same run, as medians of interleaved
repetitions. Times are the process's processor time, which a busy machine's preemptions leave
out, where they multiply the real time of a round now and then. scripts/bench.sh runs it; alone:

    PYTHONPATH=build/python python3 bench/python_step_bench.py [--repetitions N]
"""

import argparse
import gc
import os
import statistics
import sys
import tempfile
import time

clock = time.process_time

import orvik

OBJECTS = 1000
CALLS = 20      # step events per timing of the delivery and of the plain calls
ROUNDS = 15     # timings of each, alternating, per repetition; their median counts
FRAMES = 100    # frames per timing of the game loop


class Walker(orvik.Object):
    """A Python object that handles step events and returns at once."""

    def __init__(self):
        super().__init__()
        self.register_interest(orvik.STEP_EVENT)

    def event_handler(self, event):
        return 1


class Stopper(orvik.Object):
    """Ends the game loop after FRAMES frames."""

    def __init__(self):
        super().__init__()
        self.register_interest(orvik.STEP_EVENT)

    def event_handler(self, event):
        if event.get_step_count() == FRAMES - 1:
            orvik.GameManager.get_instance().set_game_over()
        return 1


def plain_calls(objects, event):
    """The baseline: the same Python method called from Python, once per object."""
    start = clock()
    for _ in range(CALLS):
        for walker in objects:
            walker.event_handler(event)
    return (clock() - start) / (CALLS * len(objects))


def delivered(event):
    """Step events delivered by the engine's dispatch to every registered object."""
    game = orvik.GameManager.get_instance()
    start = clock()
    for _ in range(CALLS):
        game.on_event(event)
    return (clock() - start) / (CALLS * OBJECTS)


def game_loop():
    """The game loop with no frame time: step dispatch, world update and drawing per frame."""
    start = clock()
    orvik.GameManager.get_instance().run()
    return (clock() - start) / FRAMES


def make_world(kind):
    world = orvik.WorldManager.get_instance()
    for thing in world.get_all_objects(True):
        world.mark_for_delete(thing)
    world.update()
    if kind == "python":
        made = [Walker() for _ in range(OBJECTS)]
    else:
        made = [orvik.Object() for _ in range(OBJECTS)]
        for thing in made:
            thing.register_interest(orvik.STEP_EVENT)
    for thing in made:
        thing.set_solidness(orvik.Solidness.SPECTRAL)
    Stopper()
    return made


def measure(repetitions):
    event = orvik.EventStep(1)
    results = {name: [] for name in ("plain", "python", "cpp", "python_loop", "cpp_loop")}
    for _ in range(repetitions):
        gc.collect()
        walkers = make_world("python")
        plain, python = [], []
        for _ in range(ROUNDS):
            plain.append(plain_calls(walkers, event))
            python.append(delivered(event) * OBJECTS / (OBJECTS + 1))
        results["plain"].append(statistics.median(plain))
        results["python"].append(statistics.median(python))
        results["python_loop"].append(game_loop())
        make_world("cpp")
        results["cpp"].append(statistics.median(delivered(event) * OBJECTS / (OBJECTS + 1) for _ in range(ROUNDS)))
        results["cpp_loop"].append(game_loop())
    return {name: statistics.median(values) for name, values in results.items()}, results


def table(medians, results):
    def spread(name, base):
        ratios = [v / b for v, b in zip(results[name], results[base])]
        return "%.2f (%.2f-%.2f)" % (statistics.median(ratios), min(ratios), max(ratios))

    rows = [
        ("Plain Python call of event_handler (baseline)", medians["plain"] * 1e9, "1.00", ""),
        ("Step event delivered to a Python handler", medians["python"] * 1e9, spread("python", "plain"),
         "<= 3 (%s)" % ("met" if medians["python"] <= 3 * medians["plain"] else "missed")),
        ("Step event delivered to a C++ object, for scale", medians["cpp"] * 1e9, spread("cpp", "plain"), ""),
    ]
    print("| Figure, 1,000 objects | Per event | Ratio to the plain call | Goal |")
    print("|---|---|---|---|")
    for name, nanoseconds, ratio, goal in rows:
        print("| %s | %.0f ns | %s | %s |" % (name, nanoseconds, ratio, goal))
    print("\nThe binding's own cost per delivered event: %.0f ns (delivery minus the plain call)."
          % ((medians["python"] - medians["plain"]) * 1e9))
    print("\n| Game loop, frame time 0, 1,000 objects | Per frame | Ratio |")
    print("|---|---|---|")
    print("| C++ objects (baseline) | %.3f ms | 1.00 |" % (medians["cpp_loop"] * 1e3))
    print("| Python objects | %.3f ms | %s |" % (medians["python_loop"] * 1e3, spread("python_loop", "cpp_loop")))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--repetitions", type=int, default=7)
    arguments = parser.parse_args()
    folder = tempfile.mkdtemp()
    with open(os.path.join(folder, "ov-config.txt"), "w") as config:
        config.write("headless:true,\nframe_time:0,\n")
    os.environ["ORVIK_CONFIG"] = os.path.join(folder, "ov-config.txt")
    os.environ["ORVIK_LOG"] = os.path.join(folder, "orvik.log")
    game = orvik.GameManager.get_instance()
    game.start_up()
    try:
        medians, results = measure(arguments.repetitions)
    finally:
        game.shut_down()
    table(medians, results)


if __name__ == "__main__":
    sys.exit(main())
