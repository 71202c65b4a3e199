#!/usr/bin/env python3
"""Prints the benchmarks' results from their JSON files as tables: one per program with every
counter as a plain number, then one summary of each benchmark against its target.

Every benchmark with a target reports `target_ratio`: the target divided by the measured
figure for times, the measured figure divided by the target for throughputs, so 1 or more
means met. A `realtime_x` counter makes the figure a throughput (times real time); a
`cpu_share` counter (with its goal in `goal_share`) a share of one core's time."""
import json
import sys

UNITS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
SKIP = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads", "iterations",
        "real_time", "cpu_time", "time_unit", "family_index", "per_family_instance_index",
        "aggregate_name", "aggregate_unit", "label", "error_occurred", "error_message"}


def fmt_time(seconds):
    for unit, scale in (("s", 1.0), ("ms", 1e-3), ("us", 1e-6), ("ns", 1e-9)):
        if seconds >= scale or unit == "ns":
            return f"{seconds / scale:.3g} {unit}"


def fmt_num(v):
    return f"{v:.4g}" if isinstance(v, float) else str(v)


def table(rows, header):
    widths = [max(len(str(r[i])) for r in rows + [header]) for i in range(len(header))]
    line = lambda r: "  ".join(str(c).ljust(w) for c, w in zip(r, widths)).rstrip()
    print(line(header))
    print("  ".join("-" * w for w in widths))
    for r in rows:
        print(line(r))


def main(paths):
    summary = []
    for path in paths:
        with open(path) as f:
            doc = json.load(f)
        results = [b for b in doc.get("benchmarks", []) if b.get("run_type") != "aggregate"]
        if not results:
            continue
        program = path.rsplit("/", 1)[-1].rsplit(".", 1)[0]
        counters = sorted({k for b in results for k in b if k not in SKIP})
        rows = []
        for b in results:
            seconds = b["real_time"] * UNITS.get(b.get("time_unit", "ns"), 1e-9)
            rows.append([b["name"], fmt_time(seconds)] + [fmt_num(b[c]) if c in b else "" for c in counters])
            ratio = b.get("target_ratio")
            if ratio is None:
                continue
            if "cpu_share" in b:
                summary.append([b["name"], f"<= {b.get('goal_share', 0):.2f} of a core", f"{b['cpu_share']:.3f}",
                                f"{ratio:.2f}", "met" if ratio >= 1.0 else "missed"])
            elif "realtime_x" in b:
                measured = b["realtime_x"]
                target = measured / ratio if ratio else float("inf")
                summary.append([b["name"], f">= {target:.3g}x real time", f"{measured:.3g}x", f"{ratio:.2f}",
                                "met" if ratio >= 1.0 else "missed"])
            else:
                target = seconds * ratio
                summary.append([b["name"], f"<= {fmt_time(target)}", fmt_time(seconds), f"{ratio:.2f}",
                                "met" if ratio >= 1.0 else "missed"])
        print(f"\n== {program}")
        table(rows, ["benchmark", "time"] + counters)
    if summary:
        print("\n== Summary")
        table(summary, ["benchmark", "target", "measured", "ratio", "result"])
        missed = sum(1 for r in summary if r[4] == "missed")
        print(f"\n{len(summary) - missed} met, {missed} missed")


if __name__ == "__main__":
    main(sys.argv[1:])
