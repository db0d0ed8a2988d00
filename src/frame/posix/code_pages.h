// The Windows code pages that MultiByteToWideChar / WideCharToMultiByte
// convert through ICU (65001 has its own exact path), one row per page with
// the ICU converter used for it.
//
// Conversions follow Windows: from a code page, input that does not form a
// character becomes U+FFFD; to a code page, a character without a form there
// becomes the default character ('?' or the caller's) and is reported
// through *lpUsedDefaultChar. Only round-trip mappings are used, never ICU's
// fallbacks (no best-fit).
#pragma once

#include <unicode/utypes.h>

#include <cstdint>
#include <iterator>

#include "mbkit/wintypes.h"

namespace mbkit::win::posix {

struct CodePage {
    UINT page;
    const char *converter;  // ICU's canonical converter name
    bool double_byte;       // lead bytes exist (a default character may take two bytes)
};

inline constexpr CodePage kCodePages[] = {
    {874, "windows-874-2000", false},    {932, "ibm-943_P15A-2003", true},
    {936, "windows-936-2000", true},     {949, "windows-949-2000", true},
    {950, "windows-950-2000", true},     {1250, "ibm-5346_P100-1998", false},
    {1251, "ibm-5347_P100-1998", false}, {1252, "ibm-5348_P100-1997", false},
    {1253, "ibm-5349_P100-1998", false}, {1254, "ibm-5350_P100-1998", false},
    {1255, "ibm-9447_P100-2002", false}, {1256, "ibm-9448_X100-2005", false},
    {1257, "ibm-9449_P100-2002", false}, {1258, "ibm-5354_P100-1998", false},
};

constexpr bool code_pages_sorted() {
    for (std::size_t i = 1; i < std::size(kCodePages); ++i)
        if (kCodePages[i - 1].page >= kCodePages[i].page) return false;
    return true;
}
static_assert(code_pages_sorted(), "one row per page, in order");

// The row of a code page, or null.
const CodePage *find_code_page(UINT page);

// What ICU produced: the units or bytes needed (also when they did not fit,
// err then U_BUFFER_OVERFLOW_ERROR) and how many substitutions were made.
struct PageResult {
    UErrorCode err;
    int32_t needed;
    int32_t substitutions;
};

// src_len bytes of the code page to UTF-16 (U+FFFD for each ill-formed or
// unassigned sequence). dst may be null when dst_len is 0 (size query).
PageResult code_page_to_utf16(const CodePage &page, const char *src, int32_t src_len, UChar *dst,
                              int32_t dst_len);

// src_len UTF-16 units to the code page; characters without a form become
// default_char (null: '?') and count as substitutions.
PageResult utf16_to_code_page(const CodePage &page, const UChar *src, int32_t src_len, char *dst,
                              int32_t dst_len, const char *default_char);

}  // namespace mbkit::win::posix
