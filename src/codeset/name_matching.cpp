// ASCII case-insensitive string tests used by the name lookups.
#include "codeset/name_matching.h"

#include <cstring>

namespace mbkit::codeset {

namespace {

// Only A-Z change ('A', 65, becomes 'a', 97); bytes from 80 up pass unchanged, whatever the
// locale.
constexpr char ascii_lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// An s that ends first fails before anything past its NUL is read.
bool prefix_ignoring_case(const char *s, const char *prefix) {
    for (; *prefix != '\0'; ++s, ++prefix)
        if (*s == '\0' || ascii_lower(*s) != ascii_lower(*prefix)) return false;
    return true;
}

}  // namespace

bool equal_ignoring_case(const char *a, const char *b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
        if (ascii_lower(*a) != ascii_lower(*b)) return false;
    // Equal only if both ended together: "EUC" against "EUC-KR" compares NUL with '-'.
    return *a == *b;
}

bool contains_ignoring_case(const char *haystack, const char *needle) {
    if (*needle == '\0') return true;
    for (; *haystack != '\0'; ++haystack)
        if (prefix_ignoring_case(haystack, needle)) return true;
    return false;
}

}  // namespace mbkit::codeset
