#!/usr/bin/env bash
# Accuracy of `mbkit detect` against `nkf --guess` and `uchardet` on a corpus
# built from the installed manual pages (Japanese text in UTF-8, Shift_JIS,
# EUC-JP and ISO-2022-JP, ASCII, Latin-1, and 20-byte fragments), in one run.
#
#   cmake --preset release && cmake --build --preset release
#   bench/detect.sh
#
# Environment: MBKIT (the tool, default build/release/tools/mbkit/mbkit),
# SAMPLES (samples per class, default 150). Not part of the tests.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
tool=${MBKIT:-$root/build/release/tools/mbkit/mbkit}

missing_packages() {
    [ -d /usr/share/man/ja ] || echo manpages-ja
    [ -d /usr/share/man/de ] || echo manpages-de
    command -v nkf >/dev/null || echo nkf
    command -v uchardet >/dev/null || echo uchardet
    command -v python3 >/dev/null || echo python3
}

packages=$(missing_packages | tr '\n' ' ')
if [ -n "${packages// /}" ]; then
    if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
        echo "installing: $packages" >&2
        apt-get install -y -q $packages >/dev/null
    else
        echo "missing packages; run: sudo apt-get install $packages" >&2
        exit 1
    fi
fi
if [ ! -x "$tool" ]; then
    echo "no mbkit tool at $tool; build it first:" >&2
    echo "  cmake --preset release && cmake --build --preset release" >&2
    exit 1
fi
exec python3 "$root/bench/detect_accuracy.py" "$tool" "${SAMPLES:-150}"
