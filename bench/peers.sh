#!/usr/bin/env bash
# Times `mbkit convert` against iconv, uconv (ICU) and nkf on a corpus of
# Japanese manual pages, in the same run, and compares the outputs with
# uconv's (the same ICU converters) and iconv's. Also measures the peak
# memory of mbkit convert on a small and on a large input.
#
#   cmake --preset release && cmake --build --preset release
#   bench/peers.sh
#
# Environment: MBKIT (the tool, default build/release/tools/mbkit/mbkit),
# MBKIT_CORPUS_MIB (least corpus size, default 32), RUNS (default 5).
# Not part of the tests: it takes a few minutes and needs the peers.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
tool=${MBKIT:-$root/build/release/tools/mbkit/mbkit}
corpus_mib=${MBKIT_CORPUS_MIB:-32}
runs=${RUNS:-5}
man_ja=/usr/share/man/ja

# ---- prerequisites ----------------------------------------------------------

missing_packages() {
    [ -d "$man_ja" ] || echo manpages-ja
    command -v nkf >/dev/null || echo nkf
    command -v uconv >/dev/null || echo icu-devtools
    command -v iconv >/dev/null || echo libc-bin
    command -v python3 >/dev/null || echo python3
    [ -x /usr/bin/time ] || echo time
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

work=$(mktemp -d "${TMPDIR:-/tmp}/mbkit-peers.XXXXXX")
trap 'rm -rf "$work"' EXIT

# ---- corpus -----------------------------------------------------------------

# Every page that iconv converts into all three Japanese encodings, repeated
# until the smallest encoding of the corpus holds corpus_mib MiB.
build_corpus() {
    local kept=0 skipped=0 page=$work/page
    : >"$work/set.utf8"
    while IFS= read -r f; do
        zcat -f "$f" >"$page" 2>/dev/null || { skipped=$((skipped + 1)); continue; }
        if iconv -f UTF-8 -t SHIFT_JIS "$page" >/dev/null 2>&1 &&
            iconv -f UTF-8 -t EUC-JP "$page" >/dev/null 2>&1 &&
            iconv -f UTF-8 -t ISO-2022-JP "$page" >/dev/null 2>&1; then
            cat "$page" >>"$work/set.utf8"
            kept=$((kept + 1))
        else
            skipped=$((skipped + 1))
        fi
    done < <(find "$man_ja" -type f | sort)
    local set_sjis least reps
    set_sjis=$(iconv -f UTF-8 -t SHIFT_JIS "$work/set.utf8" | wc -c)
    least=$((corpus_mib << 20))
    reps=$(((least + set_sjis - 1) / set_sjis))
    for _ in $(seq "$reps"); do cat "$work/set.utf8"; done >"$work/corpus.utf8"
    iconv -f UTF-8 -t SHIFT_JIS "$work/corpus.utf8" >"$work/corpus.sjis"
    iconv -f UTF-8 -t EUC-JP "$work/corpus.utf8" >"$work/corpus.euc"
    iconv -f UTF-8 -t ISO-2022-JP "$work/corpus.utf8" >"$work/corpus.jis"
    echo "corpus: $kept pages of $man_ja ($skipped skipped: iconv cannot convert them), x$reps"
    for e in utf8 sjis euc jis; do
        printf '  %-5s %6.1f MiB\n' "$e" "$(awk -v b="$(wc -c <"$work/corpus.$e")" 'BEGIN{print b/1048576}')"
    done
}

# ---- timing -----------------------------------------------------------------

now() { date +%s.%N; }

median() { sort -g | awk '{ v[NR] = $1 } END { printf "%.6f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Median seconds of $runs runs of the command. Every run writes its output to
# the file $out in the work directory, on the same file system as the input.
median_time() {
    local out=$1 s e
    shift
    for _ in $(seq "$runs"); do
        s=$(now)
        "$@" >"$out" 2>/dev/null || true
        e=$(now)
        awk -v s="$s" -v e="$e" 'BEGIN{printf "%.6f\n", e - s}'
    done | median
}

# Median per-process seconds of $runs batches of $batch runs of the command
# (a small input: the cost of starting the process dominates).
per_process_time() {
    local out=$1 batch=$2 s e
    shift 2
    for _ in $(seq "$runs"); do
        s=$(now)
        for _ in $(seq "$batch"); do "$@" >"$out" 2>/dev/null || true; done
        e=$(now)
        awk -v s="$s" -v e="$e" -v n="$batch" 'BEGIN{printf "%.6f\n", (e - s) / n}'
    done | median
}

mbs() { awk -v bytes="$1" -v t="$2" 'BEGIN{ if (t > 0) printf "%.0f", bytes / t / 1e6; else print "-" }'; }

# ---- comparison of outputs --------------------------------------------------

cat >"$work/compare.py" <<'PY'
"""Counts the characters in which two converters' outputs differ, line by line."""
import collections, difflib, sys, unicodedata

mine_path, peer_path, enc, peer = sys.argv[1:5]

def tokens(line, enc):
    out, i, n, two = [], 0, len(line), False
    while i < n:
        c = line[i]
        if enc == "utf8":
            k = 1 if c < 0x80 else 2 if c < 0xE0 else 3 if c < 0xF0 else 4
        elif enc == "sjis":
            k = 2 if (0x81 <= c <= 0x9F or 0xE0 <= c <= 0xFC) else 1
        elif enc == "euc":
            k = 3 if c == 0x8F else 2 if (c == 0x8E or c >= 0xA1) else 1
        else:  # iso-2022-jp: escape sequences switch modes and are not characters
            if c == 0x1B:
                two = line[i + 1:i + 2] == b"$"
                i += 3
                continue
            k = 2 if two else 1
        out.append(bytes(line[i:i + k]))
        i += k
    return out

def as_text(token, enc):
    if enc == "jis" and len(token) == 2:
        token, enc = bytes(b | 0x80 for b in token), "euc"
    codec = {"utf8": "utf-8", "sjis": "cp932", "euc": "euc_jp", "jis": "ascii"}[enc]
    return token.decode(codec, errors="replace")

MAPPING_PAIRS = {  # JIS X 0208 mapping (ICU, glibc) against Microsoft's CP932 mapping
    frozenset(p) for p in [("\u301c", "\uff5e"), ("\u2016", "\u2225"), ("\u2212", "\uff0d"),
                           ("\u00a2", "\uffe0"), ("\u00a3", "\uffe1"), ("\u00ac", "\uffe2"),
                           ("\u2014", "\u2015"), ("\u00a6", "\uffe4")]}
SUBSTITUTES = {"\ufffd", "?", "\u3013"}

CONTROLS = {"\x1a", "\x1c", "\x7f"}  # laid out the IBM way in ICU's Japanese tables

def reason(a, b):
    if a in CONTROLS and b in CONTROLS:
        return "control codes 1A, 1C, 7F: IBM layout of ICU's Shift_JIS table"
    if frozenset((a, b)) in MAPPING_PAIRS:
        return "JIS mapping against the CP932 mapping of the same code"
    if a in SUBSTITUTES or b in SUBSTITUTES or not a or not b:
        return "a substitute for a character the converter's table lacks"
    if {a, b} & {"\u00a5", "\u203e"}:
        return "JIS-Roman (yen sign, overline) against ASCII"
    return "different mapping"

def describe(seq, enc):
    text = "".join(as_text(t, enc) for t in seq)
    hexes = " ".join(t.hex(" ").upper() for t in seq) or "(nothing)"
    names = ", ".join("U+%04X %s" % (ord(ch), unicodedata.name(ch, "?")) for ch in text[:2])
    return text, "%s [%s]" % (hexes, names) if names else hexes

mine = open(mine_path, "rb").read().split(b"\n")
theirs = open(peer_path, "rb").read().split(b"\n")
count, seqs = 0, collections.Counter()
for a, b in zip(mine, theirs):
    if a == b:
        continue
    ta, tb = tokens(a, enc), tokens(b, enc)
    if ta == tb:
        continue
    for op, i1, i2, j1, j2 in difflib.SequenceMatcher(None, ta, tb, autojunk=False).get_opcodes():
        if op != "equal":
            count += max(i2 - i1, j2 - j1)
            seqs[(tuple(ta[i1:i2]), tuple(tb[j1:j2]))] += 1
note = "" if len(mine) == len(theirs) else " (line counts differ: %d, %d)" % (len(mine), len(theirs))
print("    vs %-5s %8d differing characters%s" % (peer, count, note))
for (sa, sb), k in seqs.most_common(4):
    text_a, da = describe(sa, enc)
    text_b, db = describe(sb, enc)
    print("      %7dx mbkit %s / %s %s: %s" % (k, da, peer, db, reason(text_a[:1], text_b[:1])))
PY

# ---- the pairs ----------------------------------------------------------------

# name | target ratio | input | mbkit -f -t | iconv -f -t | uconv -f -t | nkf | output encoding
pairs=(
    "Shift_JIS->UTF-8|1.5|sjis|sjis utf8|SHIFT_JIS UTF-8|Shift_JIS UTF-8|-S -w|utf8"
    "UTF-8->Shift_JIS|1.5|utf8|utf8 sjis|UTF-8 SHIFT_JIS|UTF-8 Shift_JIS|-W -s|sjis"
    "EUC-JP->UTF-8|1.5|euc|euc-jp utf8|EUC-JP UTF-8|EUC-JP UTF-8|-E -w|utf8"
    "UTF-8->EUC-JP|1.5|utf8|utf8 euc-jp|UTF-8 EUC-JP|UTF-8 EUC-JP|-W -e|euc"
    "Shift_JIS->EUC-JP|3|sjis|sjis euc-jp|SHIFT_JIS EUC-JP|Shift_JIS EUC-JP|-S -e|euc"
    "EUC-JP->Shift_JIS|3|euc|euc-jp sjis|EUC-JP SHIFT_JIS|EUC-JP Shift_JIS|-E -s|sjis"
    "Shift_JIS->ISO-2022-JP|5|sjis|sjis iso-2022-jp|SHIFT_JIS ISO-2022-JP|Shift_JIS ISO-2022-JP|-S -j|jis"
    "ISO-2022-JP->Shift_JIS|3|jis|iso-2022-jp sjis|ISO-2022-JP SHIFT_JIS|ISO-2022-JP Shift_JIS|-J -s|sjis"
)

# Times are taken twice for mbkit: as it runs by default (stopping at the
# first problem, which an ICU check beside the engine finds) and with -c -s
# (replacing without a report, no check), which is what the peers do with
# iconv -c and uconv --callback substitute. The outputs compared are those
# of -c -s, which goes on past a problem as the peers do.
run_pairs() {
    printf '\n%-23s %7s %7s %7s %7s %7s   %-7s %6s %6s  %s\n' pair mbkit "mbkit-c" iconv uconv nkf \
        fastest ratio "-c -s" target
    : >"$work/checks.txt"
    local line name want input m i u k enc
    for line in "${pairs[@]}"; do
        IFS='|' read -r name want input m i u k enc <<<"$line"
        local in=$work/corpus.$input bytes
        bytes=$(wc -c <"$in")
        read -r mf mt <<<"$m"
        read -r if_ it <<<"$i"
        read -r uf ut <<<"$u"
        local t_m t_c t_i t_u t_k stops=""
        "$tool" convert -f "$mf" -t "$mt" "$in" >"$work/out.mbkit" 2>/dev/null || stops=1
        t_m=$(median_time "$work/out.mbkit" "$tool" convert -f "$mf" -t "$mt" "$in")
        t_c=$(median_time "$work/out.mbkit" "$tool" convert -c -s -f "$mf" -t "$mt" "$in")
        t_i=$(median_time "$work/out.iconv" iconv -c -f "$if_" -t "$it" "$in")
        t_u=$(median_time "$work/out.uconv" uconv --callback substitute -f "$uf" -t "$ut" "$in")
        # shellcheck disable=SC2086
        t_k=$(median_time "$work/out.nkf" nkf -x -m0 $k "$in")
        local s_m s_c s_i s_u s_k fastest best_peer ratio ratio_c verdict
        s_m=$(mbs "$bytes" "$t_m")
        s_c=$(mbs "$bytes" "$t_c")
        s_i=$(mbs "$bytes" "$t_i")
        s_u=$(mbs "$bytes" "$t_u")
        s_k=$(mbs "$bytes" "$t_k")
        read -r best_peer fastest <<<"$(printf 'iconv %s\nuconv %s\nnkf %s\n' "$s_i" "$s_u" "$s_k" | sort -k2 -n -r | head -1)"
        ratio=$(awk -v a="$s_m" -v b="$fastest" 'BEGIN{printf "%.2fx", a / b}')
        ratio_c=$(awk -v a="$s_c" -v b="$fastest" 'BEGIN{printf "%.2f", a / b}')
        if [ -n "$stops" ]; then
            s_m=stops
            ratio=-
        fi
        verdict=$(awk -v r="$ratio_c" -v w="$want" 'BEGIN{print (r >= w) ? "ok" : "MISSED"}')
        printf '%-23s %7s %7s %7s %7s %7s   %-7s %6s %6s  >=%sx %s\n' "$name" "$s_m" "$s_c" "$s_i" \
            "$s_u" "$s_k" "$best_peer" "$ratio" "${ratio_c}x" "$want" "$verdict"
        {
            echo "  $name"
            python3 "$work/compare.py" "$work/out.mbkit" "$work/out.uconv" "$enc" uconv
            python3 "$work/compare.py" "$work/out.mbkit" "$work/out.iconv" "$enc" iconv
        } >>"$work/checks.txt"
    done
    echo "(MB/s: 10^6 bytes of input per second, whole process, median of $runs runs; every timed"
    echo " run writes its output to a file in $work, on the same file system as the input;"
    echo " mbkit: the default conversion, which stops at the first problem (\"stops\": the corpus"
    echo " holds a character without a form in the target); mbkit-c: with -c -s, as the peers"
    echo " replace; ratios: against the fastest peer, the target for -c -s)"
    echo
    echo "Outputs of mbkit -c -s compared with uconv (same ICU converters) and iconv (glibc):"
    cat "$work/checks.txt"
}

# ---- peak memory ------------------------------------------------------------

peak_kib() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }

measure_memory() {
    head -c $((1 << 20)) "$work/corpus.sjis" >"$work/small.sjis"
    local small large
    small=$(peak_kib "$tool" convert -f sjis -t utf8 "$work/small.sjis")
    large=$(peak_kib "$tool" convert -f sjis -t utf8 "$work/corpus.sjis")
    echo
    echo "Peak memory of mbkit convert -f sjis -t utf8 (maximum resident set size):"
    printf '  %6.1f MiB input: %6d KiB\n' 1 "$small"
    printf '  %6.1f MiB input: %6d KiB\n' "$(awk -v b="$(wc -c <"$work/corpus.sjis")" 'BEGIN{print b/1048576}')" "$large"
}

# ---- start-up: a 2 KiB file ---------------------------------------------------

measure_small_file() {
    local small=$work/small2k.sjis batch=${SMALL_BATCH:-200} t_m t_i ratio
    head -c 2048 "$work/corpus.sjis" >"$small"
    t_m=$(per_process_time "$work/out.small" "$batch" "$tool" convert -f sjis -t utf8 "$small")
    t_i=$(per_process_time "$work/out.small" "$batch" iconv -c -f SHIFT_JIS -t UTF-8 "$small")
    ratio=$(awk -v a="$t_m" -v b="$t_i" 'BEGIN{printf "%.2f", a / b}')
    echo
    echo "A 2 KiB Shift_JIS file to UTF-8, per process (median of $runs batches of $batch runs):"
    printf '  mbkit %6.2f ms   iconv %6.2f ms   ratio %sx (target <=1.2x)\n' \
        "$(awk -v t="$t_m" 'BEGIN{print t * 1000}')" "$(awk -v t="$t_i" 'BEGIN{print t * 1000}')" "$ratio"
    local faults_m faults_i
    # The 2 KiB cut may end inside a character: iconv then exits with 1.
    faults_m=$(/usr/bin/time -f '%R' "$tool" convert -f sjis -t utf8 "$small" 2>&1 >/dev/null | tail -1 || true)
    faults_i=$(/usr/bin/time -f '%R' iconv -c -f SHIFT_JIS -t UTF-8 "$small" 2>&1 >/dev/null | tail -1 || true)
    printf '  minor page faults: mbkit %s, iconv %s\n' "$faults_m" "$faults_i"
    # A statically linked tool starts without the dynamic loader, which then
    # reports nothing.
    { LD_DEBUG=statistics "$tool" convert -f sjis -t utf8 "$small" 2>&1 >/dev/null || true; } |
        awk '/total startup time in dynamic loader/ { sub(/^ *[0-9]+: */, ""); print "  mbkit " $0; seen = 1 }
             /final number of relocations:/ { sub(/^ *[0-9]+: */, ""); print "  mbkit " $0 }
             END { if (!seen) print "  mbkit starts without the dynamic loader (static link)" }'
}

build_corpus
run_pairs
measure_small_file
measure_memory
