// The number parsers behind u8atoi ... u8atof, shared with other parts of
// the library that collect numbers from UTF-8 text.
#pragma once

#include <cstdint>

namespace mbkit::fmtio {

// Integer parser. Skips leading isspace bytes; *result = 0 and, when end is
// not null, *end = the first non-space byte. Base above 36: stops there.
// Base 16 skips a leading "0x"/"0X"; base 0 takes a leading '0' as octal and
// "0x"/"0X" as hexadecimal, anything else as base 10. Base 10 text that does
// not start with an ASCII digit (a sign, a decimal separator, a non-ASCII
// digit) is parsed by ICU for the default locale as an integer, the token
// ending at the first NUL, isspace byte or backslash; every other case runs
// the ASCII digit loop, which knows no sign and saturates at INT64_MAX.
// Postcondition: *end never lies beyond the token or the digits taken; it
// stays at the first non-space byte when nothing was parsed.
void fmt_parse_integer(int64_t *result, const char *text, char **end, int base);

// Floating-point parser: ICU for the default locale, grouping not accepted,
// over the same token. *result = 0 and *end = the first non-space byte when
// nothing was parsed.
void fmt_parse_double(double *result, const char *text, char **end);

// The number of UTF-8 bytes at the start of text that make up the given
// number of UTF-16 units. Never walks past a NUL.
int fmt_units_to_bytes(const char *text, int32_t units);

}  // namespace mbkit::fmtio
