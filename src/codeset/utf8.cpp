// UTF-8: the structural sequence length, the walk by characters (a base code
// point with the combining marks that follow it) and the character-length
// routine of the UTF-8 descriptor.
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <array>

#include "codeset/ascii_run.h"
#include "codeset/registry.h"
#include "codeset/utf8_base.h"

namespace mbkit::codeset {

namespace {

// ASCII punctuation and controls (ispunct or iscntrl in the C locale): a
// combining mark after one of these begins a character of its own.
constexpr std::array<bool, 128> kBreaksMarks = [] {
    std::array<bool, 128> t{};
    for (int c = 0; c < 128; ++c) {
        bool cntrl = c < 0x20 || c == 0x7F;
        bool punct = (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) ||
                     (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7E);
        t[c] = cntrl || punct;
    }
    return t;
}();

constexpr int32_t kNotAscii = 0x110000;

inline bool starts_character(UChar32 c, int32_t prev) {
    if (prev < 0x80 && kBreaksMarks[prev]) return true;
    return is_base(c);
}

}  // namespace

int utf8_sequence_length(const char *p, uint64_t avail) {
    if (p == nullptr || avail == 0 || *p == '\0') return 0;
    auto lead = static_cast<uint8_t>(*p);
    int len;
    if (lead < 0x80) return 1;
    if (lead < 0xC0) return -1;
    if (lead < 0xE0)
        len = 2;
    else if (lead < 0xF0)
        len = 3;
    else if (lead < 0xF8)
        len = 4;
    else
        return -1;
    for (int i = 1; i < len && static_cast<uint64_t>(i) < avail; ++i)
        if ((static_cast<uint8_t>(p[i]) & 0xC0) != 0x80) return -1;
    return len;
}

Step step_utf8(const char *s, uint64_t n, uint64_t k) {
    if (k == 0 || s == nullptr) return {0, 0};
    // No walk can count more characters than the clamped byte bound holds,
    // so clamping k changes no result and keeps k - counted + 1 from
    // wrapping below.
    if (n > kNoBound) n = kNoBound;
    if (k > kNoBound) k = kNoBound;
    const auto *base = reinterpret_cast<const uint8_t *>(s);
    const uint8_t *pos = base;
    uint64_t counted = 0;
    bool pending = false;
    int32_t prev = kNotAscii;
    while (n != 0 && *pos != 0) {
        uint8_t b = *pos;
        if (b < 0x80) {
            // A run of ASCII: every byte begins a character; the last one
            // stays pending because marks may follow it.
            if (pending && ++counted == k) return {static_cast<uint64_t>(pos - base), counted};
            uint64_t m = ascii_run(pos, n < k - counted + 1 ? n : k - counted + 1);
            if (m - 1 >= k - counted) {
                counted = k;
                return {static_cast<uint64_t>(pos + (m - 1) - base), counted};
            }
            counted += m - 1;
            pending = true;
            prev = pos[m - 1];
            pos += m;
            n -= m;
            continue;
        }
        if (b < 0xC0 || b >= 0xFE) break;  // 80-BF (trail), FE, FF
        int32_t i = 0;
        UChar32 c = decode_non_ascii(pos, i, static_cast<int32_t>(n));
        if (c <= 0) break;
        if (starts_character(c, prev)) {
            if (pending && ++counted == k) return {static_cast<uint64_t>(pos - base), counted};
        }
        pending = true;  // a new character, or marks joining (or making) the pending one
        pos += i;
        n -= static_cast<uint64_t>(i);
        prev = c;
    }
    if (pending) ++counted;
    return {static_cast<uint64_t>(pos - base), counted};
}

uint64_t utf8_valid_prefix(const char *s, uint64_t n) {
    if (s == nullptr) return 0;
    if (n > kNoBound) n = kNoBound;
    const auto *base = reinterpret_cast<const uint8_t *>(s);
    const uint8_t *pos = base;
    const uint8_t *end = base + n;
    auto trail = [](uint8_t b) { return (b & 0xC0) == 0x80; };
    while (pos < end && *pos != 0) {
        uint8_t b = *pos;
        if (b < 0x80) {
            ++pos;
            continue;
        }
        // The common three-byte form (leads E1-EC, EE, EF: no overlong or
        // surrogate possible) is checked inline; everything else by ICU.
        if (b >= 0xE1 && b <= 0xEF && b != 0xED && end - pos >= 3 && trail(pos[1]) &&
            trail(pos[2])) {
            pos += 3;
            continue;
        }
        if (b < 0xC0 || b >= 0xFE) break;
        int32_t i = 0;
        if (decode_non_ascii(pos, i, static_cast<int32_t>(end - pos)) <= 0) break;
        pos += i;
    }
    return static_cast<uint64_t>(pos - base);
}

int char_length_utf8(const char *p, uint64_t avail) {
    if (p == nullptr || avail == 0 || *p == '\0') return 0;
    Step st = step_utf8(p, avail, 1);
    if (st.chars == 1) return static_cast<int>(st.bytes);
    return utf8_sequence_length(p, avail);
}

}  // namespace mbkit::codeset
