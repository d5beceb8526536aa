"""Prints TerminalBench's results as a Markdown table: per frame, the bytes written and the
processor time of the terminal painter and of ncurses, and their ratios (medians of the
repetitions).

Usage: terminal_table.py TERMINAL_JSON
"""
import json
import statistics
import sys

CASES = [
    ("every_cell", "Every cell changed"),
    ("a_tenth", "A tenth of the cells changed"),
    ("nothing", "Nothing changed"),
]


def microseconds(run):
    return run["cpu_time"] * {"s": 1e6, "ms": 1e3, "us": 1, "ns": 1e-3}[run["time_unit"]]


def ratio(value, baseline):
    return "-" if baseline == 0 else f"{value / baseline:.2f}"


def main():
    with open(sys.argv[1]) as f:
        runs = [run for run in json.load(f)["benchmarks"] if run.get("run_type", "iteration") == "iteration"]
    print("| Frame (80 x 50, 256 colours) | Painter bytes | ncurses bytes | Bytes ratio "
          "| Painter CPU (us) | ncurses CPU (us) | CPU ratio |")
    print("|---|---:|---:|---:|---:|---:|---:|")
    for case, title in CASES:
        painter = [run for run in runs if run["run_name"] == f"painter/{case}"]
        ncurses = [run for run in runs if run["run_name"] == f"ncurses/{case}"]
        painter_bytes = statistics.median(run["bytes"] for run in painter)
        ncurses_bytes = statistics.median(run["bytes"] for run in ncurses)
        painter_cpu = statistics.median(microseconds(run) for run in painter)
        ncurses_cpu = statistics.median(microseconds(run) for run in ncurses)
        print(f"| {title} | {painter_bytes:.0f} | {ncurses_bytes:.0f} | {ratio(painter_bytes, ncurses_bytes)} "
              f"| {painter_cpu:.1f} | {ncurses_cpu:.1f} | {ratio(painter_cpu, ncurses_cpu)} |")


if __name__ == "__main__":
    main()
