// ASCII helpers of the comparison and case functions: the runtime's byte
// functions as they behave in the C locale, in which the library's runtime
// runs (only A-Z and a-z have another case), and the fast path that skips the
// case-insensitively equal ASCII prefix of two strings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace mbkit::mbstring {

constexpr bool c_isupper(uint8_t c) {
    return c >= 'A' && c <= 'Z';
}
constexpr bool c_islower(uint8_t c) {
    return c >= 'a' && c <= 'z';
}
constexpr bool c_isspace(uint8_t c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
constexpr uint8_t c_tolower(uint8_t c) {
    return c_isupper(c) ? c + 32 : c;
}
constexpr uint8_t c_toupper(uint8_t c) {
    return c_islower(c) ? c - 32 : c;
}

// Within m bytes known to hold no NUL in either string: the index of the
// first byte that is not ASCII in either string or differs after folding, or
// m. Reads exactly the m bytes of each (vector blocks, the last one
// overlapping its predecessor). compare_ascii_run.cpp.
std::size_t folded_equal_run(const uint8_t *a, const uint8_t *b, std::size_t m);

// The number of leading bytes, at most limit, that are ASCII, not NUL and
// equal after folding in both a and b. Every byte skipped is a whole character
// in every codeset whose lead bytes are 80 and above, so the comparison goes
// on from there at a character boundary. Reads nothing behind either NUL:
// each chunk is bounded by strnlen before it is compared in vector blocks;
// chunks grow, so a long string costs few calls and an early difference
// little scanning.
inline std::size_t ascii_equal_prefix(const char *a, const char *b, std::size_t limit) {
    const auto *pa = reinterpret_cast<const uint8_t *>(a);
    const auto *pb = reinterpret_cast<const uint8_t *>(b);
    std::size_t i = 0;
    std::size_t chunk = 64;
    while (i < limit) {
        // The bytes at i are readable: both strings went on past the last
        // chunk. A difference here (the first byte when sorting, or the
        // terminator behind a full chunk) costs no strnlen.
        if (pa[i] == 0 || ((pa[i] | pb[i]) & 0x80) != 0 || c_tolower(pa[i]) != c_tolower(pb[i]))
            return i;
        std::size_t want = limit - i < chunk ? limit - i : chunk;
        std::size_t la = strnlen(a + i, want);
        std::size_t lb = strnlen(b + i, want);
        std::size_t run = folded_equal_run(pa + i, pb + i, la < lb ? la : lb);
        i += run;
        if (run < want) return i;
        if (chunk < 4096) chunk *= 8;
    }
    return i;
}

}  // namespace mbkit::mbstring
