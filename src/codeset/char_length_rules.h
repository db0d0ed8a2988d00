// The legacy length rules as inline functions, so that walks over a known
// codeset run them without a call per character. The descriptors' routines
// (char_length.cpp) are these same functions.
//
// Contract (all rules): 0 for null, avail 0 or NUL at p; 1 for a byte that
// is a whole character; for a lead byte the full length of its character,
// after checking as many following bytes as avail allows (so a result above
// avail means "incomplete"); -1 for a byte that cannot start a character or
// an examined following byte out of range. Following bytes are examined one
// at a time and a NUL is never in range, so no rule reads past a NUL.
#pragma once

#include <cstdint>

namespace mbkit::codeset::rules {

constexpr bool in(uint8_t b, uint8_t lo, uint8_t hi) {
    return b >= lo && b <= hi;
}

inline uint8_t byte_at(const char *p, int i) {
    return static_cast<uint8_t>(p[i]);
}

// A two-byte character whose lead has been accepted: check the trail when it
// is available.
template <typename TrailOk>
inline int two_byte(const char *p, uint64_t avail, TrailOk trail_ok) {
    if (avail < 2) return 2;
    return trail_ok(byte_at(p, 1)) ? 2 : -1;
}

// Any non-NUL byte is one character.
inline int single(const char *p, uint64_t avail) {
    return (p == nullptr || avail == 0 || *p == '\0') ? 0 : 1;
}

// EUC-JP: 01-7F one byte; A1-FE + A1-FE (JIS X 0208); 8E + A1-DF (half-width
// katakana); 8F + A1-FE + A1-FE (JIS X 0212).
inline int euc_jp(const char *p, uint64_t avail) {
    if (p == nullptr || avail == 0 || *p == '\0') return 0;
    uint8_t b = byte_at(p, 0);
    if (b < 0x80) return 1;
    if (in(b, 0xA1, 0xFE)) return two_byte(p, avail, [](uint8_t t) { return in(t, 0xA1, 0xFE); });
    if (b == 0x8E) return two_byte(p, avail, [](uint8_t t) { return in(t, 0xA1, 0xDF); });
    if (b == 0x8F) {
        for (uint64_t i = 1; i < 3 && i < avail; ++i)
            if (!in(byte_at(p, static_cast<int>(i)), 0xA1, 0xFE)) return -1;
        return 3;
    }
    return -1;
}

// Shift_JIS: 01-7F and A1-DF one byte; 81-9F and E0-EF lead + 40-FC.
inline int shift_jis(const char *p, uint64_t avail) {
    if (p == nullptr || avail == 0 || *p == '\0') return 0;
    uint8_t b = byte_at(p, 0);
    if (b < 0x80 || in(b, 0xA1, 0xDF)) return 1;
    if (in(b, 0x81, 0x9F) || in(b, 0xE0, 0xEF))
        return two_byte(p, avail, [](uint8_t t) { return in(t, 0x40, 0xFC); });
    return -1;
}

// EUC two-byte (GB2312, EUC-CN, EUC-KR): 01-7F; A1-FE + A1-FE.
inline int euc_2byte(const char *p, uint64_t avail) {
    if (p == nullptr || avail == 0 || *p == '\0') return 0;
    uint8_t b = byte_at(p, 0);
    if (b < 0x80) return 1;
    if (in(b, 0xA1, 0xFE)) return two_byte(p, avail, [](uint8_t t) { return in(t, 0xA1, 0xFE); });
    return -1;
}

// Big5: 01-7F; A1-FE + (40-7E or A1-FE).
inline int big5(const char *p, uint64_t avail) {
    if (p == nullptr || avail == 0 || *p == '\0') return 0;
    uint8_t b = byte_at(p, 0);
    if (b < 0x80) return 1;
    if (in(b, 0xA1, 0xFE))
        return two_byte(p, avail, [](uint8_t t) { return in(t, 0x40, 0x7E) || in(t, 0xA1, 0xFE); });
    return -1;
}

// EUC-TW: 01-7F; A1-FE + (A1-FE or 40-7E); 8E + A2-B0 (plane) + A1-FE + A1-FE.
inline int euc_tw(const char *p, uint64_t avail) {
    if (p == nullptr || avail == 0 || *p == '\0') return 0;
    uint8_t b = byte_at(p, 0);
    if (b < 0x80) return 1;
    if (in(b, 0xA1, 0xFE))
        return two_byte(p, avail, [](uint8_t t) { return in(t, 0xA1, 0xFE) || in(t, 0x40, 0x7E); });
    if (b == 0x8E) {
        if (avail > 1 && !in(byte_at(p, 1), 0xA2, 0xB0)) return -1;
        for (uint64_t i = 2; i < 4 && i < avail; ++i)
            if (!in(byte_at(p, static_cast<int>(i)), 0xA1, 0xFE)) return -1;
        return 4;
    }
    return -1;
}

// Korean unified code (code page 949): 01-7F; 81-FE + (41-5A, 61-7A or 81-FE).
inline int korean_unified(const char *p, uint64_t avail) {
    if (p == nullptr || avail == 0 || *p == '\0') return 0;
    uint8_t b = byte_at(p, 0);
    if (b < 0x80) return 1;
    if (in(b, 0x81, 0xFE))
        return two_byte(p, avail, [](uint8_t t) {
            return in(t, 0x41, 0x5A) || in(t, 0x61, 0x7A) || in(t, 0x81, 0xFE);
        });
    return -1;
}

// Korean combined code: 01-7F; (84-D3, D8-DE or E0-F9) + (41-7E or 81-FE).
inline int korean_combined(const char *p, uint64_t avail) {
    if (p == nullptr || avail == 0 || *p == '\0') return 0;
    uint8_t b = byte_at(p, 0);
    if (b < 0x80) return 1;
    if (in(b, 0x84, 0xD3) || in(b, 0xD8, 0xDE) || in(b, 0xE0, 0xF9))
        return two_byte(p, avail, [](uint8_t t) { return in(t, 0x41, 0x7E) || in(t, 0x81, 0xFE); });
    return -1;
}

}  // namespace mbkit::codeset::rules
