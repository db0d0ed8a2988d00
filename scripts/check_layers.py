#!/usr/bin/env python3
"""Check that no include runs back up the library's layers.

Usage: check_layers.py REPO_ROOT
       check_layers.py --self-test

The folders under src/ stand in layers, each above the ones it may use:

    frame < codeset < mbstring < textio < fmtio, osbridge, util

A file may include headers of its own folder, of a lower one, or of a folder
on the same level; never of a higher one. A public header under
include/mbkit/ belongs to the folder that implements its family. A folder or
public header missing from the tables below fails the check, so a new one is
placed in a layer when it is added. Prints each include that runs back up and
exits 1 when there is one.
"""
import os
import re
import sys
import tempfile

LAYERS = {
    "frame": 0,
    "codeset": 1,
    "mbstring": 2,
    "textio": 3,
    "fmtio": 4,
    "osbridge": 4,
    "util": 4,
}

# Each public header and the folder of its family.
PUBLIC_HEADERS = {
    "export.h": "frame",
    "wintypes.h": "frame",
    "mode.h": "frame",
    "companions.h": "frame",
    "codeset.h": "codeset",
    "convert.h": "codeset",
    "legacy.h": "codeset",
    "mbstring.h": "mbstring",
    "mime.h": "mbstring",
    "numeric.h": "mbstring",
    "print.h": "fmtio",
    "scan.h": "fmtio",
    "numparse.h": "fmtio",
    "clock.h": "fmtio",
    "locfmt.h": "fmtio",
    "osbridge.h": "osbridge",
    "osruntime.h": "osbridge",
    "osthread.h": "osbridge",
    "catalog.h": "util",
    "defrename.h": "util",
    "plist.h": "util",
    "regcfg.h": "util",
    "txt.h": "util",
    "zblob.h": "util",
}

# The umbrella headers gather every family: only users outside src/ take them.
UMBRELLAS = {"mbkit.h", "mbkit.hpp"}

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".inc")


def included_folder(path):
    """The folder an included path belongs to, None for a system header, or
    an error text for a path the tables do not know."""
    parts = path.split("/")
    if parts[0] == "mbkit" and len(parts) == 2:
        if parts[1] in UMBRELLAS:
            return "umbrella"
        return PUBLIC_HEADERS.get(parts[1], "unknown public header")
    if len(parts) >= 2 and parts[0] in LAYERS:
        return parts[0]
    return None


def violations(root):
    """Lines 'file:line: text' for every include that runs back up."""
    found = []
    src = os.path.join(root, "src")
    for folder in sorted(os.listdir(src)):
        if not os.path.isdir(os.path.join(src, folder)):
            continue
        if folder not in LAYERS:
            found.append(f"src/{folder}: folder has no layer in scripts/check_layers.py")
            continue
        rank = LAYERS[folder]
        for dirpath, _, files in os.walk(os.path.join(src, folder)):
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, root)
                with open(path, encoding="utf-8") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = included_folder(m.group(1))
                        if target is None:
                            continue
                        where = f"{rel}:{number}: {m.group(1)}"
                        if target == "umbrella":
                            found.append(f"{where}: the umbrella header is for users only")
                        elif target not in LAYERS:
                            found.append(f"{where}: {target}")
                        elif LAYERS[target] > rank:
                            found.append(f"{where}: {folder} includes the higher layer {target}")
    return found


def self_test():
    """The check finds an include that runs up and passes one that runs down."""
    with tempfile.TemporaryDirectory() as root:
        def write(rel, text):
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)

        write("src/frame/a.h", '#include "frame/b.h"\n#include <cstdio>\n')
        write("src/mbstring/c.cpp", '#include "codeset/d.h"\n#include "mbkit/codeset.h"\n')
        if violations(root):
            return "an include that runs down was reported"
        write("src/codeset/e.cpp", '  #  include "mbstring/f.h"\n')
        write("src/frame/g.h", "#include <mbkit/mime.h>\n")
        found = violations(root)
        if len(found) != 2 or not all("higher layer" in v for v in found):
            return f"includes that run up were not both reported: {found}"
        write("src/extra/h.cpp", "\n")
        write("src/util/i.cpp", '#include "mbkit/unknown.h"\n')
        if len(violations(root)) != 4:
            return "a folder or header without a layer was not reported"
    return None


def main(argv):
    if argv[1:] == ["--self-test"]:
        failure = self_test()
        if failure:
            print(f"check_layers self-test: {failure}", file=sys.stderr)
            return 1
        return 0
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    found = violations(argv[1])
    for v in found:
        print(v, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
