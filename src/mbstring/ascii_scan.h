// Scans of byte ranges already known to be readable and free of NUL (a
// length from strnlen, or the distance to a match the runtime found).
// Both read (and write) only within the len bytes they are given; they use
// AVX2 where the processor has it, else SSE2 on x86-64.
#pragma once

#include <cstddef>

namespace mbkit::mbstring {

// Offset of the first byte of 80 hexadecimal or above among the len bytes at
// p, or len when all are ASCII: the contract of codeset::detail::first_high_byte,
// in the fastest form the processor runs.
size_t high_byte_offset(const char *p, size_t len);

// Copies the ASCII bytes at the start of the len bytes at src to dst and
// returns how many there were: one pass where a scan and a copy would take
// two.
size_t copy_ascii_prefix(char *dst, const char *src, size_t len);

// The forms of the two scans: word at a time, SSE2 and AVX2 (x86-64).
enum class AsciiScanForm { kGeneric, kSse2, kAvx2 };

// The form in use: the fastest one the processor runs, chosen at load.
AsciiScanForm ascii_scan_form();

// Puts form in use instead, so that tests reach every form on any processor
// that runs it; false (nothing changed) when this processor cannot. Not for
// use while other threads scan.
bool use_ascii_scan_form(AsciiScanForm form);

}  // namespace mbkit::mbstring
