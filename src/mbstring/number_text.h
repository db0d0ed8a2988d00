// Numbers held as text: the parser that reads a number written with a group
// separator and a decimal separator, and the formatter that writes it in the
// runtime locale's format.
#pragma once

#include <cstddef>
#include <cstdint>

namespace mbkit::mbstring {

struct NumberRecord {
    char integer_digits[256];   // ASCII digits, NUL-terminated (at most 255)
    char fraction_digits[256];  // digits behind the decimal point (at most 255)
    int32_t negative;           // -1 when negative, else 0
};

// Parses s with group separator g and decimal separator d. False for text
// without a number, a lone decimal separator, a fraction with anything but
// digits, and (as the record holds at most 255 digits per part) a part of
// more digits than that.
bool parse_number(const char *s, char g, char d, NumberRecord &rec);

// Writes rec with the grouping, thousands separator and decimal point of the
// runtime's current locale (each separator whole, whatever its length) into a
// block from malloc sized for it; null when the allocation fails.
char *format_number_locale(const NumberRecord &rec);

}  // namespace mbkit::mbstring
