// In-place case mapping, shared by mbstrupr/mbstrlwr and the first-character
// forms.
#pragma once

#include "codeset/registry.h"

namespace mbkit::mbstring {

enum class CaseMap { kUpper, kLower };

// UTF-8: code point by code point with ICU's simple case mappings. A mapping
// whose UTF-8 form has another length than the original leaves the code point
// as it is, so the string never grows and its tail never moves. An ill-formed
// sequence is replaced by the terminator. Returns the bytes processed.
int utf8_map_case(char *s, CaseMap map);

// Single-byte and legacy multibyte codesets: one-byte characters mapped as
// the runtime does in the C locale, longer characters left alone; the string
// is cut at its first invalid character. Returns the bytes walked.
int walk_map_case(const codeset::CodesetDescriptor &d, char *s, CaseMap map);

// mbstrupr / mbstrlwr in the native codeset.
int map_case(char *s, CaseMap map);

// mbupperfirst / mblowerfirst.
int map_first_case(char *s, CaseMap map);

}  // namespace mbkit::mbstring
