"""Prints the benchmark results of scripts/bench.sh as Markdown tables.

Usage: table.py DRAW_JSON PACING_JSON COLLISION_JSON PATH_JSON GAME_JSON [WORLD_JSON]
"""
import json
import statistics
import sys

BASELINE = "BM_PlainSfmlFrame"
FRAMES = [
    (BASELINE, "Full-screen frame, plain SFML vertex array (baseline)", None),
    ("BM_BatchedFrame", "Full-screen frame, engine, batched, drawn in full", 1.1),
    ("BM_PerCharacterFrame", "Full-screen frame, engine, per character", None),
    ("BM_EmptyFrame", "Empty frame (present and clear only), for scale", None),
]
REDRAWN = "BM_BatchedFrame"
CACHED = [
    (REDRAWN, "Full screen drawn in full in every frame, frame cache off (baseline)", None),
    ("BM_CachedStaticFrame", "Full screen, the same in every frame", 0.25),
    ("BM_CachedSmallChangeFrame", "Full screen, two cells change in every frame", None),
    ("BM_CachedFullChangeFrame", "Full screen, every cell changes in every frame", 1.0),
]
TWICE_BASELINE = "BM_PlainSfmlFrameAtTwice"
TWICE = [
    (TWICE_BASELINE, "Full-screen frame, plain SFML vertex array, glyphs at twice the size (baseline)", None),
    ("BM_BatchedFrameAtTwice", "Full-screen frame, engine, batched, drawn in full", 1.1),
    ("BM_CachedStaticFrameAtTwice", "Full screen, the same in every frame, frame cache on", None),
]
UNICODE_BASELINE = "BM_UnicodePlainSfmlFrame"
UNICODE = [
    (UNICODE_BASELINE, "Full screen of Unicode glyphs, own foreground and background, plain SFML (baseline)", None),
    ("BM_UnicodeBatchedFrame", "The same cells, engine, batched, drawn in full", 1.1),
]
PACING_BASELINE = "BM_PacingDeadlineSleep"
PACING = [
    (PACING_BASELINE, "Baseline: plain loop sleeping until each deadline"),
    ("BM_PacingWindowedIdle", "Game loop, windowed (Xvfb), nothing drawn"),
    ("BM_PacingWindowedFullScreen", "Game loop, windowed (Xvfb), full screen changing in every frame"),
    ("BM_PacingWindowedStillScreen", "Game loop, windowed (Xvfb), the same full screen in every frame"),
    ("BM_PacingHeadless", "Game loop, headless, idle"),
]


def load(path):
    with open(path) as f:
        return json.load(f)


def repetitions(results, name):
    """The per-repetition (real, cpu) times of one benchmark, by repetition index."""
    found = {}
    for run in results["benchmarks"]:
        if run["run_type"] == "iteration" and run["run_name"].startswith(name + "/"):
            found[run.get("repetition_index", 0)] = (run["real_time"], run["cpu_time"])
    return found


def ratios(runs, baseline, which):
    common = sorted(set(runs) & set(baseline))
    return [runs[i][which] / baseline[i][which] for i in common]


def ratio_text(values):
    if len(values) == 1:
        return f"{values[0]:.2f}"
    return f"{statistics.median(values):.2f} ({min(values):.2f}-{max(values):.2f})"


def frame_rows(results, frames, baseline_name):
    baseline = repetitions(results, baseline_name)
    rows = []
    for name, label, goal in frames:
        runs = repetitions(results, name)
        real = statistics.median(r[0] for r in runs.values())
        cpu = statistics.median(r[1] for r in runs.values())
        cpu_ratios = ratios(runs, baseline, 1)
        real_ratios = ratios(runs, baseline, 0)
        verdict = ""
        if goal is not None:
            met = statistics.median(cpu_ratios) <= goal
            verdict = f"<= {goal} ({'met' if met else 'missed'})"
        rows.append(f"| {label} | {real:.2f} ms | {cpu:.2f} ms | {ratio_text(cpu_ratios)} | "
                    f"{ratio_text(real_ratios)} | {verdict} |")
    return rows


SCREENS = [("title", "Title screen"), ("battle", "First battle")]
GAME_GOAL = 1.5


def game_rows(results):
    runs = [r for r in results["benchmarks"] if r["run_type"] == "iteration"]
    rows = []
    for key, label in SCREENS:
        shown = statistics.median(r[key + "_pct"] for r in runs)
        paused = statistics.median(r[key + "_paused_pct"] for r in runs)
        ratios = [r[key + "_pct"] / r[key + "_paused_pct"] for r in runs]
        met = statistics.median(ratios) <= GAME_GOAL
        rows.append(f"| {label} | {shown:.1f} % | {paused:.1f} % | {ratio_text(ratios)} | "
                    f"<= {GAME_GOAL} ({'met' if met else 'missed'}) |")
    return rows


def pacing_run(results, name):
    return next(r for r in results["benchmarks"] if r["run_name"].split("/")[0] == name)


def pacing_rows(results):
    baseline_p99 = pacing_run(results, PACING_BASELINE)["p99_ms"]
    rows = []
    for name, label in PACING:
        run = pacing_run(results, name)
        frame = run["frame_time_ms"]
        median_off = run["median_ms"] - frame
        p99_off = run["p99_ms"] - frame
        checks = []
        if name != PACING_BASELINE:
            checks = [f"median {'met' if abs(median_off) <= 0.3 else 'missed'}",
                      f"p99 {'met' if abs(p99_off) <= 2 else 'missed'}"]
        if "headless" in name.lower():
            checks.append(f"CPU {'met' if run['cpu_pct'] < 3 else 'missed'}")
        rows.append(f"| {label} | {run['median_ms']:.2f} ms ({median_off:+.2f}) | {run['p1_ms']:.2f} ms | "
                    f"{run['p99_ms']:.2f} ms ({p99_off:+.2f}) | {run['p99_ms'] - baseline_p99:+.2f} ms | "
                    f"{run['max_ms']:.2f} ms | {run['cpu_pct']:.1f} % | {', '.join(checks)} |")
    return rows


def per_item_us(results, name, count):
    run = next(r for r in results["benchmarks"] if r["run_name"] == f"{name}/{count}")
    return 1e6 / run["items_per_second"]


def collision_rows(results):
    counts = sorted({int(r["run_name"].split("/")[1]) for r in results["benchmarks"]
                     if r["run_name"].startswith("BM_CollisionsGrid/")})
    rows = []
    for count in counts:
        plain = per_item_us(results, "BM_CollisionsPlainScan", count)
        grid = per_item_us(results, "BM_CollisionsGrid", count)
        step = per_item_us(results, "BM_WorldStep", count)
        rows.append(f"| {count} | {plain:.2f} us | {grid:.3f} us | {grid / plain:.4f} | {step:.3f} us |")
    return rows


WORLD_BASELINE = 2000
WORLD_GOAL = 2
WORLD_PHASES = [("BM_WorldInsert", "insert"), ("BM_WorldUpdate", "one update step"), ("BM_WorldDelete", "delete")]


def world_rows(results):
    """CPU time per object, median of the repetitions, and its ratio to the same at 2,000 objects."""
    cpu = {}
    for run in results["benchmarks"]:
        if run["run_type"] == "iteration" and not run.get("error_occurred"):
            name, count = run["run_name"].split("/")[:2]
            per_object = run["cpu_time"] / int(count) * {"ms": 1e3, "us": 1, "ns": 1e-3}[run["time_unit"]]
            cpu.setdefault((name, int(count)), []).append(per_object)
    counts = sorted({count for _, count in cpu})
    rows = []
    for count in counts:
        cells = []
        for name, _ in WORLD_PHASES:
            if (name, count) not in cpu:
                cells.append("")
                continue
            value = statistics.median(cpu[(name, count)])
            base = cpu.get((name, WORLD_BASELINE))
            ratio = value / statistics.median(base) if base else None
            cells.append(f"{value:.2f} us ({ratio:.2f})" if ratio is not None else f"{value:.2f} us")
        verdict = ""
        if count > WORLD_BASELINE:
            ratios = [statistics.median(cpu[(n, count)]) / statistics.median(cpu[(n, WORLD_BASELINE)])
                      for n, _ in WORLD_PHASES if (n, count) in cpu and (n, WORLD_BASELINE) in cpu]
            verdict = f"<= {WORLD_GOAL} ({'met' if ratios and max(ratios) <= WORLD_GOAL else 'missed'})"
        rows.append(f"| {count:,} | " + " | ".join(cells) + f" | {verdict} |")
    return rows


PATH_WORLDS = [
    ("open256", "256 x 256, 30 % HARD"),
    ("walled256", "256 x 256, goal walled in"),
    ("large1024", "1024 x 1024, 4 x 4-cell HARD objects"),
]
PATHS = [
    ("BM_PathPlainList", "Plain list search"),
    ("BM_PathEngine", "Engine"),
    ("BM_PathEngineFirst", "Engine, first search of its box"),
    ("BM_PathLibtcod", "libtcod A*, same grid (baseline)"),
]
PATH_GOAL = 0.5


def milliseconds(value):
    return f"{value:.0f}" if value >= 1000 else f"{value:.2f}"


def path_rows(results):
    """Median CPU time of each search's repetitions, against libtcod's in the same world."""
    cpu = {}
    failed = set()
    for run in results["benchmarks"]:
        search = "/".join(run["run_name"].split("/")[:2])  # without "/iterations:1" and the like
        if run.get("error_occurred"):
            failed.add(search)
        elif run["run_type"] == "iteration":
            cpu.setdefault(search, []).append(run["cpu_time"])
    rows = []
    for world, world_label in PATH_WORLDS:
        times = {name: statistics.median(cpu[f"{name}/{world}"]) for name, _ in PATHS if f"{name}/{world}" in cpu}
        baseline = times.get("BM_PathLibtcod")
        for name, label in PATHS:
            run_name = f"{name}/{world}"
            if run_name in failed:
                rows.append(f"| {world_label} | {label} | failed: {run_name} | | |")
                continue
            if name not in times:
                if name == "BM_PathLibtcod":
                    rows.append(f"| {world_label} | {label} | not built (libtcod missing) | | |")
                continue
            ratio = times[name] / baseline if baseline else None
            goals = []
            if name == "BM_PathEngine" and ratio is not None:
                goals.append(f"<= {PATH_GOAL} ({'met' if ratio <= PATH_GOAL else 'missed'})")
            if name == "BM_PathEngine" and "BM_PathPlainList" in times:
                speedup = times["BM_PathPlainList"] / times[name]
                goals.append(f">= 20x faster than the plain list search ({'met' if speedup >= 20 else 'missed'}, "
                             f"{speedup:.0f}x)")
            ratio_text = "" if ratio is None else f"{ratio:.2f}" if ratio < 100 else f"{ratio:.0f}"
            rows.append(f"| {world_label} | {label} | {milliseconds(times[name])} ms | {ratio_text} | "
                        f"{'; '.join(goals)} |")
    return rows


def load_text(results):
    return ", ".join(f"{x:.2f}" for x in results.get("context", {}).get("load_avg", []))


def main():
    draw = load(sys.argv[1])
    pacing = load(sys.argv[2])
    collision = load(sys.argv[3])
    repeats = len(repetitions(draw, BASELINE))
    print(f"Frame cost: median of {repeats} interleaved repetitions; ratios to the baseline of the same "
          "repetition, median (range).")
    print()
    print("| Figure | Real time | CPU time (process) | Ratio, CPU | Ratio, real | Goal |")
    print("|---|---|---|---|---|---|")
    print("\n".join(frame_rows(draw, FRAMES, BASELINE)))
    print()
    print("Frame cache: the same runs; ratios to the full screen drawn in full, batched, with the frame cache "
          "off.")
    print()
    print("| Figure | Real time | CPU time (process) | Ratio, CPU | Ratio, real | Goal |")
    print("|---|---|---|---|---|---|")
    print("\n".join(frame_rows(draw, CACHED, REDRAWN)))
    print()
    print("The window resized to twice its configured size (2048 x 1536 pixels): the engine draws the same "
          "80 x 24 cells through the fitting, glyphs rendered at twice the size; the baseline draws them at "
          "that size in window pixels.")
    print()
    print("| Figure | Real time | CPU time (process) | Ratio, CPU | Ratio, real | Goal |")
    print("|---|---|---|---|---|---|")
    print("\n".join(frame_rows(draw, TWICE, TWICE_BASELINE)))
    print()
    print("A full screen of box drawing, blocks, shades, arrows, Greek and Cyrillic, each cell in a 24-bit "
          "foreground on a 24-bit background of its own.")
    print()
    print("| Figure | Real time | CPU time (process) | Ratio, CPU | Ratio, real | Goal |")
    print("|---|---|---|---|---|---|")
    print("\n".join(frame_rows(draw, UNICODE, UNICODE_BASELINE)))
    print()
    game = load(sys.argv[5])
    game_runs = len([r for r in game["benchmarks"] if r["run_type"] == "iteration"])
    print(f"The game's processor share, in per cent of one core: median of {game_runs} runs of the game program, "
          "each screen measured and then measured paused (F10); ratios per run, median (range).")
    print()
    print("| Screen | Shown | Paused (baseline) | Ratio | Goal |")
    print("|---|---|---|---|---|")
    print("\n".join(game_rows(game)))
    print()
    frame_time = pacing_run(pacing, PACING_BASELINE)["frame_time_ms"]
    print(f"Frame pacing: 300 frame periods each, frame_time {frame_time:.0f} ms; (diff) is the distance to "
          "frame_time. Goals: median within 0.3 ms, p99 within 2 ms, headless loop under 3 % of a core.")
    print()
    print("| Loop | Median (diff) | 1st percentile | 99th percentile (diff) | p99 over the baseline's | Max "
          "| CPU of a core | Goals |")
    print("|---|---|---|---|---|---|---|---|")
    print("\n".join(pacing_rows(pacing)))
    print()
    print("Collision search: CPU time per getCollisions call at one object per 20 square cells; the baseline "
          "is the plain scan of the solid list. The world step moves every object (SOFT, so every move "
          "is made), collisions and re-filing included.")
    print()
    print("| Solid objects | Plain scan (baseline), per query | Grid, per query | Ratio | World step, per object |")
    print("|---|---|---|---|---|")
    print("\n".join(collision_rows(collision)))
    print()
    print("Path search from corner to corner: CPU time per whole search, median of the repetitions; "
          "ratio to libtcod's A* on the same grid.")
    print()
    print("| World | Search | CPU time | Ratio to libtcod | Goals |")
    print("|---|---|---|---|---|")
    print("\n".join(path_rows(load(sys.argv[4]))))
    if len(sys.argv) > 6:
        print()
        print("World scale: CPU time per object, median of the repetitions; in brackets the ratio to the same "
              f"at {WORLD_BASELINE:,} objects.")
        print()
        print("| Objects | Insert | One update step | Delete | Goal |")
        print("|---|---|---|---|---|")
        print("\n".join(world_rows(load(sys.argv[6]))))
    host = draw.get("context", {})
    print()
    print(f"Machine: {host.get('num_cpus', '?')} CPUs at {host.get('mhz_per_cpu', '?')} MHz; load average "
          f"at the start of the frame runs {load_text(draw)}, of the pacing runs {load_text(pacing)}, "
          f"of the collision runs {load_text(collision)}.")

if __name__ == "__main__":
    main()
