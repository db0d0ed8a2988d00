#!/usr/bin/env python3
"""Ratios of mbkit functions to their runtime peers from one benchmark run.

Usage: build/release/bench/mbsearch_bench --benchmark_format=json | bench/ratios.py

Pairs: "mb<fn>/<corpus>" with "<fn>/<corpus>", and "BM_<case>_u8<fn>" with
"BM_<case>_<fn>". With --benchmark_repetitions the medians are used.
"""
import json
import re
import sys

runs = {}
medians = {}
for b in json.load(sys.stdin)["benchmarks"]:
    name = b.get("run_name", b["name"])
    if b.get("run_type") == "aggregate":
        if b.get("aggregate_name") == "median":
            medians[name] = b["real_time"]
    else:
        runs.setdefault(name, b["real_time"])
runs.update(medians)


def peer_of(name):
    if name.startswith("mb"):
        return name[2:]
    m = re.match(r"^(BM_\w+?)_u8(\w+)(/.*)?$", name)
    return f"{m.group(1)}_{m.group(2)}{m.group(3) or ''}" if m else None


for name, t in sorted(runs.items()):
    peer = peer_of(name)
    if peer and peer in runs:
        print(f"{name:36s} {t / runs[peer]:6.2f}x   ({t:.0f} ns against {runs[peer]:.0f} ns)")
