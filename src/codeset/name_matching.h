// ASCII case-insensitive string tests used by the name lookups.
#pragma once

#include <cstddef>

namespace mbkit::codeset {

// Whether a and b are equal ignoring ASCII case.
bool equal_ignoring_case(const char *a, const char *b);

// Whether needle occurs in haystack, comparing with ASCII case ignored at
// every position.
bool contains_ignoring_case(const char *haystack, const char *needle);

}  // namespace mbkit::codeset
