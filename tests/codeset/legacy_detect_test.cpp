// The Japanese encoding detector: answers on small streams, and where it
// leaves the stream.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "mbkit/legacy.h"
#include "support/temp_stream.h"

namespace {

using mbkit::test::TempStream;

struct Row {
    std::string bytes;
    int result;
    long stops_at;  // stream position afterwards; -1: the end
};

TEST(LegacyDetect, Answers) {
    const Row rows[] = {
        {"", 0, -1},
        {"plain ASCII\r\n", 0, -1},
        {"\x1B$B\x24\x22", 3, 3},
        {"ab\x1B$@", 3, 5},
        {"\x1BK", 3, 2},
        {"\x1B(B\x1B$A", 0, -1},             // other escapes decide nothing
        {"\x82\xA0", 5, 1},                  // Shift_JIS-only lead
        {"\x8F\xA1", 5, 1},                  // 8F counts as a Shift_JIS lead
        {"\xA4\xF0", 4, 2},                  // EUC-JP pair with trail F0-FE
        {"\xA4\xA2", 6, -1},                 // fits both: read to the end
        {"\xA4\xA2\xA4\xA2\x82\xA0", 5, 5},  // undecided, then decided
        {"\xB1"
         "a",
         5, 2},           // half-width katakana, then ASCII
        {"\xB1", 5, -1},  // half-width katakana at the end
        {"\xB1\xA0", 0, -1},
        {"\xB1\xE0\xA1\x90", 5, 4},  // E0 after A1-DF: later bytes decide
        {"\xB1\xE0\xA1\xFD", 4, 4},
        {"\xB1\xE0\x30\x82\xA0", 5, 4},  // a byte below 40 ends that run; 30 is skipped
        {"\x8E\xB1", 6, -1},
        {"\x8E\x40", 5, 2},
        {"\x8E\xFF", 0, -1},
        {"\xF0", 4, 1},
        {"\xE0\x40", 5, 2},
        {"\xE0\xFD", 4, 2},
        {"\xE0\xA1", 6, -1},
        {"\x80\xA0\xFF", 0, -1},
    };
    for (const auto &r : rows) {
        TempStream f(r.bytes);
        ASSERT_NE(f.get(), nullptr);
        EXPECT_EQ(mbdetectjapanese(f.get()), r.result) << testing::PrintToString(r.bytes);
        const long end = static_cast<long>(r.bytes.size());
        EXPECT_EQ(std::ftell(f.get()), r.stops_at < 0 ? end : r.stops_at)
            << testing::PrintToString(r.bytes);
    }
    EXPECT_EQ(mbdetectjapanese(nullptr), 0);
}

TEST(LegacyDetect, StartsAtTheCurrentPositionAndDoesNotRewind) {
    TempStream f("\x82\xA0\xA4\xF0 text");
    ASSERT_NE(f.get(), nullptr);
    std::fseek(f.get(), 2, SEEK_SET);  // past the Shift_JIS pair
    EXPECT_EQ(mbdetectjapanese(f.get()), 4);
    EXPECT_EQ(std::ftell(f.get()), 4);
    EXPECT_EQ(mbdetectjapanese(f.get()), 0);  // the rest is ASCII
    EXPECT_NE(std::feof(f.get()), 0);
}

}  // namespace
