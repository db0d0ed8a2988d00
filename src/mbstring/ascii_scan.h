// Scans of byte ranges already known to be readable and free of NUL (a
// length from strnlen, or the distance to a match the runtime found).
// Both read (and write) only within the len bytes they are given; they use
// AVX2 where the processor has it.
#pragma once

#include <cstddef>

namespace mbkit::mbstring {

// Offset of the first byte of 80 hexadecimal or above among the len bytes at
// p, or len when all are ASCII.
size_t high_byte_offset(const char *p, size_t len);

// Copies the ASCII bytes at the start of the len bytes at src to dst and
// returns how many there were: one pass where a scan and a copy would take
// two.
size_t copy_ascii_prefix(char *dst, const char *src, size_t len);

}  // namespace mbkit::mbstring
