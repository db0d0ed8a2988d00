// The stepping routine: the walk by whole characters of a codeset.
#include <cstring>

#include "codeset/ascii_run.h"
#include "codeset/char_length_rules.h"
#include "codeset/registry.h"

namespace mbkit::codeset {

namespace {

inline uint64_t min_of(uint64_t a, uint64_t b) {
    return a < b ? a : b;
}

// Legacy multibyte codesets: 01-7F are one-byte characters in every length
// rule, so ASCII runs are counted without asking the rule. Rule is the
// codeset's length rule, or a call through the descriptor.
template <typename Rule>
Step step_legacy(Rule rule, const char *s, uint64_t n, uint64_t k) {
    const auto *base = reinterpret_cast<const uint8_t *>(s);
    const uint8_t *p = base;
    uint64_t chars = 0;
    while (n != 0 && chars < k && *p != 0) {
        if (*p < 0x80) {
            uint64_t m = ascii_run(p, min_of(n, k - chars));
            p += m;
            n -= m;
            chars += m;
            continue;
        }
        int len = rule(reinterpret_cast<const char *>(p), n);
        if (len <= 0 || static_cast<uint64_t>(len) > n) break;
        p += len;
        n -= static_cast<uint64_t>(len);
        ++chars;
    }
    return {static_cast<uint64_t>(p - base), chars};
}

// The most used rules run inline; the others through the descriptor.
Step step_legacy(const CodesetDescriptor &d, const char *s, uint64_t n, uint64_t k) {
    if (d.char_length == char_length_shift_jis) return step_legacy(rules::shift_jis, s, n, k);
    if (d.char_length == char_length_euc_jp) return step_legacy(rules::euc_jp, s, n, k);
    if (d.char_length == char_length_euc_2byte) return step_legacy(rules::euc_2byte, s, n, k);
    if (d.char_length == char_length_big5) return step_legacy(rules::big5, s, n, k);
    return step_legacy(d.char_length, s, n, k);
}

}  // namespace

Step step(const CodesetDescriptor &d, const char *s, uint64_t n, uint64_t k) {
    if (s == nullptr) return {0, 0};
    if (d.max_char_length == 1) {
        uint64_t bytes = strnlen(s, min_of(min_of(n, k), kNoBound));
        return {bytes, bytes};
    }
    if (d.flags & kFlagUtf8) return step_utf8(s, n, k);
    return step_legacy(d, s, n, k);
}

}  // namespace mbkit::codeset
