// Format elements of the scan engine: literals, whitespace, %n, %%, unknown
// letters, and the selectors.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "fmtio/scan_guards.h"
#include "mbkit/scan.h"
#include "support/param_names.h"

namespace {

using mbkit::test::scan::LocaleGuard;
using mbkit::test::scan::scan_consumed;
using mbkit::test::scan::Utf8ModeGuard;

// One row drives one scan with no destination argument, so a storing conversion in a format would
// make the engine fetch an argument nobody passed. Consumed is the source's byte position after
// the scan, which shows what a failed match gave back.
struct FormatRow {
    const char *text;
    const char *format;  // no argument-taking conversion
    int count;
    int32_t consumed;
};

void PrintTo(const FormatRow &r, std::ostream *os) {
    using mbkit::test::quoted;
    *os << "{text " << quoted(r.text) << ", format " << quoted(r.format) << ", count " << r.count
        << ", consumed " << r.consumed << "}";
}

// Count and consumed move apart: "100%*%" reads all 4 bytes but counts 0, because the star
// suppresses the count. The last two-byte rows share the lead byte C3 and still consume 0, since a
// mismatch gives back the whole character and not just its second byte.
const FormatRow kFormatRows[] = {
    {"100%", "100%%", 1, 4},  // %% counts
    {"100%", "100%*%", 0, 4},
    {"100 %", "100%%", 1, 5},  // whitespace skipped before %%
    {"100x", "100%%", 0, 3},
    {"ab", "ac", 0, 1},  // mismatch: the b is given back
    {"a", "ab", 0, 1},   // end of input in a literal
    {"a  b", "a b", 0, 4},
    {"ab", "a b", 0, 2},    // format whitespace matches no input whitespace too
    {"x   y", "x ", 0, 4},  // trailing format whitespace leaves y unread
    {"\xC3\xA9=", "\xC3\xA9=", 0, 3},
    {"\xC3\xA9", "\xC3\xA8", 0, 0},
    {"abc", "a%qbc", 0, 1},  // unknown letter finishes
    {"abc", "a%", 0, 1},     // so does the end of the format
    {"abc", "", 0, 0},
};

class ScanFormatTable : public ::testing::TestWithParam<FormatRow> {};

TEST_P(ScanFormatTable, MatchesAndFinishes) {
    const FormatRow &row = GetParam();
    int32_t consumed = -1;
    EXPECT_EQ(scan_consumed(row.text, &consumed, row.format), row.count);
    EXPECT_EQ(consumed, row.consumed);
}

INSTANTIATE_TEST_SUITE_P(Scan, ScanFormatTable, ::testing::ValuesIn(kFormatRows),
                         [](const ::testing::TestParamInfo<FormatRow> &row) {
                             // The index is passed along because formats repeat; 100%% alone
                             // stands in three rows.
                             return mbkit::test::row_name(row.index, row.param.format);
                         });

TEST(ScanFormat, TwelveAbc) {
    LocaleGuard locale("en_US");
    int n = 0;
    char s[8] = {};
    EXPECT_EQ(u8sscanf("12 abc", "%d %s", &n, s), 2);
    EXPECT_EQ(n, 12);
    EXPECT_STREQ(s, "abc");
}

TEST(ScanFormat, CountStoresBytesConsumed) {
    char word[16] = {};
    int n = -1;
    short hn = -1;
    long ln = -1;
    // Five ASCII letters and a three-byte character: 8 bytes.
    EXPECT_EQ(u8sscanf("hello\xE2\x82\xAC rest", "%s%n%hn%ln", word, &n, &hn, &ln), 1);
    EXPECT_EQ(n, 8);
    EXPECT_EQ(hn, 8);
    EXPECT_EQ(ln, 8L);
    // The two skipped blanks are part of the byte count, so n is 2 although the call returns 0.
    EXPECT_EQ(u8sscanf("  ab", " %n", &n), 0);
    EXPECT_EQ(n, 2);
    n = -1;
    EXPECT_EQ(u8sscanf("ab", "%*n"), 0);  // suppressed: no argument
}

// The second %d meets x and ends the scan, so %s never runs even though x would satisfy it.
TEST(ScanFormat, FailureLeavesLaterArgumentsUntouched) {
    LocaleGuard locale("en_US");
    int a = -1, b = -1;
    char s[4] = "##";
    EXPECT_EQ(u8sscanf("7 x", "%d %d %s", &a, &b, s), 1);
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, -1);
    EXPECT_STREQ(s, "##");
}

TEST(ScanFormat, NullArgumentsGiveZero) {
    int n = 0;
    EXPECT_EQ(u8sscanf(nullptr, "%d", &n), 0);
    EXPECT_EQ(u8sscanf("1", nullptr), 0);
    EXPECT_EQ(u8fscanf(nullptr, "%d", &n), 0);
}

// An argument of -1 follows the current mode, 0 forces the runtime's function, and 1 or 7 the
// engine's. The forced choices are repeated under both modes to show that the mode does not affect
// them.
TEST(ScanSelectors, ModeChoosesEngineOrRuntime) {
    for (bool on : {false, true}) {
        Utf8ModeGuard mode(on);
        EXPECT_EQ(u8sscanf_fn(-1), on ? &u8sscanf : &sscanf) << on;
        EXPECT_EQ(u8fscanf_fn(-1), on ? &u8fscanf : &fscanf) << on;
        EXPECT_EQ(u8scanf_fn(-1), on ? &u8scanf : &scanf) << on;
        EXPECT_EQ(u8sscanf_fn(1), &u8sscanf);
        EXPECT_EQ(u8sscanf_fn(7), &u8sscanf);
        EXPECT_EQ(u8sscanf_fn(0), &sscanf);
        EXPECT_EQ(u8fscanf_fn(1), &u8fscanf);
        EXPECT_EQ(u8fscanf_fn(0), &fscanf);
        EXPECT_EQ(u8scanf_fn(1), &u8scanf);
        EXPECT_EQ(u8scanf_fn(0), &scanf);
    }
}

TEST(ScanSelectors, SelectedFunctionScans) {
    LocaleGuard locale("en_US");
    Utf8ModeGuard mode(true);
    int n = 0;
    EXPECT_EQ(u8sscanf_fn(-1)("41", "%d", &n), 1);
    EXPECT_EQ(n, 41);
    // Utf8 mode is still on here, so the 0 overrides it and the runtime's sscanf does the scan.
    EXPECT_EQ(u8sscanf_fn(0)("43", "%d", &n), 1);
    EXPECT_EQ(n, 43);
}

}  // namespace
