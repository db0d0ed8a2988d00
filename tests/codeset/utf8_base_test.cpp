// The walk's shortcut for code points known to be bases agrees with ICU for
// every code point it answers without asking, and for all others.
#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include "codeset/utf8_base.h"

namespace {

using mbkit::codeset::is_base;
using mbkit::codeset::kBaseOnlyRanges;

TEST(Utf8Base, ShortcutRangesHoldOnlyBases) {
    for (const auto &r : kBaseOnlyRanges) {
        for (UChar32 c = r.first; c <= r.last; ++c) {
            ASSERT_EQ(u_getCombiningClass(c), 0) << std::hex << "U+" << c;
        }
    }
}

TEST(Utf8Base, AgreesWithIcuForEveryCodePoint) {
    UChar32 mismatches = 0, first_mismatch = -1;
    for (UChar32 c = 0; c <= 0x10FFFF; ++c) {
        if (is_base(c) != (u_getCombiningClass(c) == 0)) {
            if (mismatches++ == 0) first_mismatch = c;
        }
    }
    EXPECT_EQ(mismatches, 0) << std::hex << "first at U+" << first_mismatch;
}

}  // namespace
