// The conversion engine: decides per pair of codeset ids how to convert.
//
//   same id (valid or not)        copy
//   an id outside 0-65            empty string
//   a wide-form side (UTF-16)     empty string
//   EUC-JP <-> UTF-8              through Shift_JIS (arithmetic + ICU)
//   a UTF-8 handling side         ICU
//   Japanese and Big5/EUC-TW      the arithmetic legacy routines
//   every other pair              copy
#include "codeset/engine.h"

#include <cstring>

#include "codeset/engine_paths.h"
#include "codeset/legacy_cjk.h"

namespace mbkit::codeset {

namespace {

using LegacyRoutine = Converted (*)(const char *, char *, std::size_t);

struct LegacyPair {
    int from;
    int to;
    LegacyRoutine routine;
};

constexpr LegacyPair kLegacyPairs[] = {
    {kIso2022JpId, kShiftJisId, legacy::jis_to_sjis},
    {kIso2022JpId, kEucJpId, legacy::jis_to_euc},
    {kEucJpId, kShiftJisId, legacy::euc_to_sjis},
    {kEucJpId, kIso2022JpId, legacy::euc_to_jis},
    {kShiftJisId, kEucJpId, legacy::sjis_to_euc},
    {kShiftJisId, kIso2022JpId, legacy::sjis_to_jis},
    {MBKIT_CS_BIG5, MBKIT_CS_EUC_TW, legacy::big5_to_euctw},
    {MBKIT_CS_EUC_TW, MBKIT_CS_BIG5, legacy::euctw_to_big5},
};

LegacyRoutine legacy_routine(int from, int to) {
    for (const LegacyPair &p : kLegacyPairs)
        if (p.from == from && p.to == to) return p.routine;
    return nullptr;
}

bool is_euc_jp_and_utf8(int from, int to) {
    return (from == kEucJpId && to == kUtf8Id) || (from == kUtf8Id && to == kEucJpId);
}

// The length of the longest whole-character prefix of src[0..n) within limit
// bytes; a byte that starts no character counts as one.
std::size_t whole_prefix(const CodesetDescriptor *d, const char *src, std::size_t n,
                         std::size_t limit) {
    if (d == nullptr || d->max_char_length <= 1) return limit;
    std::size_t p = 0;
    while (p < limit) {
        int len = d->char_length(src + p, n - p);
        std::size_t step = len > 0 ? static_cast<std::size_t>(len) : 1;
        if (p + step > limit) break;
        p += step;
    }
    return p;
}

}  // namespace

Converted copy_whole_characters(const CodesetDescriptor *d, const char *src, char *out,
                                std::size_t cap) {
    std::size_t n = std::strlen(src);
    if (n < cap) {
        std::memcpy(out, src, n + 1);
        return {n, true};
    }
    std::size_t keep = whole_prefix(d, src, n, cap - 1);
    std::memcpy(out, src, keep);
    out[keep] = '\0';
    return {keep, false};
}

PairMethod pair_method(int from, int to) {
    if (from == to) return PairMethod::kCopy;
    const CodesetDescriptor *df = find_descriptor(from);
    const CodesetDescriptor *dt = find_descriptor(to);
    if (df == nullptr || dt == nullptr) return PairMethod::kEmpty;
    uint8_t combined = df->flags | dt->flags;
    if (combined & kFlagWideForm) return PairMethod::kEmpty;
    if (is_euc_jp_and_utf8(from, to)) return PairMethod::kThroughShiftJis;
    if (combined & kFlagUtf8) return PairMethod::kIcu;
    if (legacy_routine(from, to) != nullptr) return PairMethod::kLegacy;
    return PairMethod::kCopy;
}

Converted convert_pair(const char *src, int from, char *out, std::size_t cap, int to) {
    switch (pair_method(from, to)) {
        case PairMethod::kEmpty:
            return empty_output(out);
        case PairMethod::kThroughShiftJis:
            return convert_through_shift_jis(src, from, out, cap, to);
        case PairMethod::kIcu:
            return convert_with_icu(*find_descriptor(from), *find_descriptor(to), src, out, cap);
        case PairMethod::kLegacy:
            return legacy_routine(from, to)(src, out, cap);
        case PairMethod::kCopy:
            break;
    }
    return copy_whole_characters(find_descriptor(from), src, out, cap);
}

std::size_t convert(const char *src, int from, char *out, std::size_t out_cap, int to) {
    if (out == nullptr || out_cap == 0) return 0;
    if (src == nullptr) return empty_output(out).written;
    return convert_pair(src, from, out, out_cap, to).written;
}

}  // namespace mbkit::codeset
