#!/usr/bin/env python3
"""Per-folder line and branch coverage of the library from gcov's JSON.

Usage: coverage_table.py BUILD_DIR REPO_ROOT LIST_FILES

Runs gcov on every .gcda file of the library's and the tool's objects,
merges what each translation unit says about a source line (a line counts
as run when any unit ran it; a branch when any unit took it), and prints a
table per folder (src/<folder>, tools/<folder>) and the total.
"""
import collections
import glob
import json
import os
import subprocess
import sys


def gcov_reports(build, gcdas):
    """gcov's JSON documents for the given .gcda files, one per unit."""
    for start in range(0, len(gcdas), 50):
        batch = gcdas[start:start + 50]
        out = subprocess.run(["gcov", "--json-format", "--stdout", "--branch-probabilities"]
                             + batch, cwd=build, check=True, capture_output=True, text=True).stdout
        for line in out.splitlines():
            line = line.strip()
            if line.startswith("{"):
                yield json.loads(line)


def main():
    build, root, list_files = sys.argv[1], os.path.realpath(sys.argv[2]), sys.argv[3] == "1"
    objects = [os.path.join(build, "CMakeFiles", "mbkit_objects.dir"),
               os.path.join(build, "tools")]
    gcdas = sorted(os.path.abspath(p) for d in objects
                   for p in glob.glob(d + "/**/*.gcda", recursive=True))
    if not gcdas:
        sys.exit("coverage: no .gcda files under " + build)
    sources = [os.path.join(root, "src"), os.path.join(root, "tools")]
    lines = collections.defaultdict(dict)     # file -> line -> run
    branches = collections.defaultdict(dict)  # file -> (line, index) -> taken
    for report in gcov_reports(build, gcdas):
        cwd = report.get("current_working_directory", build)
        for f in report["files"]:
            path = os.path.realpath(os.path.join(cwd, f["file"]))
            if not any(path.startswith(d + os.sep) for d in sources):
                continue
            for ln in f["lines"]:
                n = ln["line_number"]
                lines[path][n] = lines[path].get(n, False) or ln["count"] > 0
                for i, br in enumerate(ln.get("branches", [])):
                    key = (n, i)
                    branches[path][key] = branches[path].get(key, False) or br["count"] > 0

    def ratio(done, total):
        return "%6.1f%%" % (100.0 * done / total) if total else "      -"

    folders = collections.defaultdict(lambda: [0, 0, 0, 0])
    rows = []
    for path in sorted(lines):
        folder = "/".join(os.path.relpath(path, root).split(os.sep)[:2])
        lr, lt = sum(lines[path].values()), len(lines[path])
        br, bt = sum(branches[path].values()), len(branches[path])
        for i, v in enumerate((lr, lt, br, bt)):
            folders[folder][i] += v
        rows.append((os.path.relpath(path, root), lr, lt, br, bt))
    head = "%-40s %8s %7s %9s %7s" % ("folder", "lines", "", "branches", "")
    print(head)
    total = [0, 0, 0, 0]
    for folder in sorted(folders):
        lr, lt, br, bt = folders[folder]
        total = [a + b for a, b in zip(total, folders[folder])]
        print("%-40s %8s %7s %9s %7s" % (folder, "%d/%d" % (lr, lt), ratio(lr, lt),
                                           "%d/%d" % (br, bt), ratio(br, bt)))
    lr, lt, br, bt = total
    print("%-40s %8s %7s %9s %7s" % ("total", "%d/%d" % (lr, lt), ratio(lr, lt),
                                       "%d/%d" % (br, bt), ratio(br, bt)))
    if list_files:
        print()
        for name, lr, lt, br, bt in rows:
            print("%-40s %8s %7s %9s %7s" % (name, "%d/%d" % (lr, lt), ratio(lr, lt),
                                               "%d/%d" % (br, bt), ratio(br, bt)))


if __name__ == "__main__":
    main()
