#!/usr/bin/env python3
"""Ratios of mbkit functions to their runtime peers from one benchmark run.

Usage: build/release/bench/mbsearch_bench --benchmark_format=json | bench/ratios.py

Every benchmark named "mb<fn>/<corpus>" is divided by "<fn>/<corpus>".
"""
import json
import sys

runs = {b["name"]: b["real_time"] for b in json.load(sys.stdin)["benchmarks"]}
for name, t in sorted(runs.items()):
    if not name.startswith("mb"):
        continue
    peer = runs.get(name[2:])
    if peer:
        print(f"{name:36s} {t / peer:6.2f}x")
