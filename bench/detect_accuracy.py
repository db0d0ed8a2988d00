#!/usr/bin/env python3
"""Detection accuracy of `mbkit detect` against `nkf --guess` and `uchardet`.

Builds a corpus from the installed manual pages: Japanese text (manpages-ja)
in UTF-8, Shift_JIS, EUC-JP and ISO-2022-JP, English pages as ASCII, German,
French and Spanish pages as Latin-1, and 20-byte fragments of the Japanese
text in each of its four encodings. Each sample goes to every detector as a
file; the answers are reduced to utf-8, shift_jis, euc-jp, iso-2022-jp, ascii
or other, and compared with the class of the sample (Latin-1 counts as right
when the answer is none of the first five). Prints a Markdown table.

Usage: detect_accuracy.py MBKIT_TOOL [SAMPLES_PER_CLASS]
"""
import glob
import gzip
import os
import random
import re
import subprocess
import sys
import tempfile

JAPANESE = ["utf-8", "shift_jis", "euc-jp", "iso-2022-jp"]
CODECS = {"utf-8": "utf-8", "shift_jis": "shift_jis", "euc-jp": "euc_jp",
          "iso-2022-jp": "iso2022_jp"}
NAMES = {"utf-8": "utf-8", "utf8": "utf-8", "shift_jis": "shift_jis", "sjis": "shift_jis",
         "cp932": "shift_jis", "windows-31j": "shift_jis", "euc-jp": "euc-jp",
         "eucjp-ms": "euc-jp", "cp51932": "euc-jp", "iso-2022-jp": "iso-2022-jp",
         "ascii": "ascii", "us-ascii": "ascii"}


def page_texts(pattern):
    """The text lines of the roff pages matching pattern (requests dropped)."""
    for path in sorted(glob.glob(pattern)):
        try:
            with gzip.open(path, "rb") if path.endswith(".gz") else open(path, "rb") as f:
                raw = f.read().decode("utf-8")
        except (OSError, UnicodeDecodeError):
            continue
        lines = [re.sub(r"\\f[BIRP]|\\-|\\&|\\\(..", "", l) for l in raw.splitlines()
                 if l and not l.startswith((".", "'", '\\"'))]
        yield "\n".join(lines) + "\n"


def chunks(texts, size, keep):
    """Pieces of about size characters, cut at line ends, that keep() accepts."""
    for text in texts:
        piece = ""
        for line in text.splitlines(True):
            piece += line
            if len(piece) >= size:
                if keep(piece):
                    yield piece
                piece = ""


def fragment(text, codec, limit=20):
    """The longest run of characters from a random start of text whose
    encoding fits in limit bytes; None when it holds no non-ASCII character."""
    start = random.randrange(max(1, len(text) - 40))
    best = None
    for end in range(start + 1, min(len(text), start + limit) + 1):
        try:
            data = text[start:end].encode(codec)
        except UnicodeEncodeError:
            break
        if len(data) > limit:
            break
        best = data
    if best is None or all(b < 0x80 and b != 0x1B for b in best):
        return None
    return best


def build_corpus(per_class):
    random.seed(1)
    corpus = {}
    japanese = list(chunks(page_texts("/usr/share/man/ja/man*/*"), 400,
                           lambda p: sum(ord(c) > 0x3000 for c in p) > 40))
    random.shuffle(japanese)
    for name in JAPANESE:
        samples = []
        for text in japanese:
            try:
                samples.append(text.encode(CODECS[name]))
            except UnicodeEncodeError:
                continue
            if len(samples) == per_class:
                break
        corpus[name] = (name, samples)
    english = list(chunks(page_texts("/usr/share/man/man1/*"), 400,
                          lambda p: all(ord(c) < 0x80 for c in p)))
    random.shuffle(english)
    corpus["ascii"] = ("ascii", [t.encode("ascii") for t in english[:per_class]])
    latin = []
    for lang in ("de", "fr", "es"):
        latin += list(chunks(page_texts("/usr/share/man/%s/man*/*" % lang), 400,
                             lambda p: any(0x80 <= ord(c) <= 0xFF for c in p) and
                             all(ord(c) <= 0xFF for c in p)))
    random.shuffle(latin)
    corpus["latin-1"] = ("other", [t.encode("latin-1") for t in latin[:per_class]])
    for name in JAPANESE:
        frags = []
        while len(frags) < per_class:
            data = fragment(random.choice(japanese), CODECS[name])
            if data is not None:
                frags.append(data)
        corpus["20-byte " + name] = (name, frags)
    return corpus


def normalise(answer):
    word = answer.strip().split(" ")[0].lower() if answer.strip() else ""
    return NAMES.get(word, "other")


def detectors(tool):
    return [
        ("mbkit detect", lambda path: [tool, "detect", "-b", path]),
        ("nkf --guess", lambda path: ["nkf", "--guess", path]),
        ("uchardet", lambda path: ["uchardet", path]),
    ]


def main():
    tool = sys.argv[1]
    per_class = int(sys.argv[2]) if len(sys.argv) > 2 else 150
    corpus = build_corpus(per_class)
    tools = detectors(tool)
    print("| sample class | samples | " + " | ".join(n for n, _ in tools) + " |")
    print("|---|---:|" + "---:|" * len(tools))
    totals = [0] * len(tools)
    count = 0
    with tempfile.TemporaryDirectory() as work:
        for label, (expected, samples) in corpus.items():
            right = [0] * len(tools)
            for i, data in enumerate(samples):
                path = os.path.join(work, "s%d" % i)
                with open(path, "wb") as f:
                    f.write(data)
                for k, (_, command) in enumerate(tools):
                    out = subprocess.run(command(path), capture_output=True, text=True,
                                         errors="replace").stdout
                    right[k] += normalise(out) == expected
            count += len(samples)
            totals = [t + r for t, r in zip(totals, right)]
            cells = " | ".join("%.1f%%" % (100.0 * r / max(1, len(samples))) for r in right)
            print("| %s | %d | %s |" % (label, len(samples), cells))
    cells = " | ".join("**%.1f%%**" % (100.0 * t / max(1, count)) for t in totals)
    print("| all | %d | %s |" % (count, cells))


if __name__ == "__main__":
    main()
