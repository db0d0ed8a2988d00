// Helpers of the comparison, case and collation tests: the native codeset
// state set for one test and restored after it, the ICU default locale
// likewise, and strings copied into heap blocks of their exact size so that
// AddressSanitizer reports any read or write behind the terminator.
#pragma once

#include <unicode/ucol.h>
#include <unicode/uloc.h>

#include <cstring>
#include <memory>
#include <string>

#include "codeset/registry.h"
#include "frame/state.h"
#include "mbkit/codeset.h"
#include "support/exact_buffer.h"
#include "support/guards.h"

namespace mbkit::test::cmp {

using NativeStateGuard = mbkit::test::NativeCodesetGuard;
using mbkit::test::NativeCodeset;
using DefaultLocale = mbkit::test::DefaultLocaleGuard;
using HeapString = mbkit::test::ExactString;

// Bytes as hex escapes, for failure messages.
inline std::string hex(const std::string &s) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

inline int sign(int v) {
    return (v > 0) - (v < 0);
}

constexpr int kWestern = 0, kEucJp = 4, kShiftJis = 5, kBig5 = 9, kUtf8 = 65;

}  // namespace mbkit::test::cmp
