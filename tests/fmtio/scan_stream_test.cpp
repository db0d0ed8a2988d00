// Scanning streams: the stream is left right after what the scan consumed,
// although the source reads ahead.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "fmtio/scan_guards.h"
#include "mbkit/scan.h"
#include "support/param_names.h"
#include "support/temp_stream.h"

namespace {

using mbkit::test::scan::LocaleGuard;

using mbkit::test::TempStream;

struct StreamRow {
    const char *bytes;
    long start;
    const char *format;  // at most one %d and one %s, in that order
    int count;
    long end;  // ftell after the scan
    const char *rest;
};

void PrintTo(const StreamRow &r, std::ostream *os) {
    using mbkit::test::quoted;
    *os << "{bytes " << quoted(r.bytes) << ", start " << r.start << ", format " << quoted(r.format)
        << ", count " << r.count << ", end " << r.end << ", rest " << quoted(r.rest) << "}";
}

const StreamRow kStreamRows[] = {
    {"xx12 abc", 2, "%d", 1, 4, " abc"},
    {"12 abc", 0, "%d%s", 2, 6, ""},
    {"  +5", 0, "%d", 0, 2, "+5"},  // failed number: back to the mark after the spaces
    {"7 ab\xE2\x82\xAC"
     "cd",
     0, "%d %3s", 2, 4,
     "\xE2\x82\xAC"
     "cd"},  // euro read, not taken
    {"7 \xC3\xA9t\xC3\xA9 z", 0, "%d%s", 2, 7, " z"},
    {"42   x", 0, "%d ", 1, 5, "x"},  // trailing whitespace leaves x in the stream
    {"ab", 0, "a%%", 0, 1, "b"},
    {"9\xFF"
     "ab",
     0, "%d%s", 2, 2, "ab"},  // the malformed byte ends one read only
    {"5\xE2\x82"
     "Z",
     0, "%d%s", 2, 3, "Z"},  // truncated sequence stepped over
    {"", 0, "%d", 0, 0, ""},
    {"12", 0, "%d", 1, 2, ""},
};

class ScanStreamTable : public ::testing::TestWithParam<StreamRow> {};

TEST_P(ScanStreamTable, PositionedRightAfterTheConsumedBytes) {
    const StreamRow &row = GetParam();
    LocaleGuard locale("en_US");
    TempStream stream(row.bytes, row.start);
    int n = -1;
    char s[16] = {};
    EXPECT_EQ(u8fscanf(stream.get(), row.format, &n, s), row.count);
    EXPECT_EQ(std::ftell(stream.get()), row.end);
    EXPECT_EQ(stream.rest(), row.rest);
}

INSTANTIATE_TEST_SUITE_P(Scan, ScanStreamTable, ::testing::ValuesIn(kStreamRows),
                         [](const ::testing::TestParamInfo<StreamRow> &row) {
                             return mbkit::test::row_name(row.index, row.param.format);
                         });

TEST(ScanStream, ConsecutiveScansContinueWhereTheLastStopped) {
    LocaleGuard locale("de_DE");
    TempStream stream("1,5 zwei 3\n");
    double d = 0;
    char word[8] = {};
    int n = 0;
    EXPECT_EQ(u8fscanf(stream.get(), "%lf", &d), 1);
    EXPECT_EQ(u8fscanf(stream.get(), "%s", word), 1);
    EXPECT_EQ(u8fscanf(stream.get(), "%d", &n), 1);
    EXPECT_DOUBLE_EQ(d, 1.5);
    EXPECT_STREQ(word, "zwei");
    EXPECT_EQ(n, 3);
    EXPECT_EQ(std::fgetc(stream.get()), '\n');
}

TEST(ScanStream, LongFieldFromAStream) {
    const std::string digits(300, '3');
    TempStream stream(digits + " end");
    int n = 0;
    char word[8] = {};
    LocaleGuard locale("en_US");
    EXPECT_EQ(u8fscanf(stream.get(), "%d %s", &n, word), 2);
    EXPECT_STREQ(word, "end");
    EXPECT_EQ(std::ftell(stream.get()), 304);
}

// u8scanf reads the process's standard input stream.
class StdinSwap {
  public:
    explicit StdinSwap(std::FILE *replacement) : saved_(stdin) { stdin = replacement; }
    ~StdinSwap() { stdin = saved_; }
    StdinSwap(const StdinSwap &) = delete;
    StdinSwap &operator=(const StdinSwap &) = delete;

  private:
    std::FILE *saved_;
};

TEST(ScanStream, ScanfReadsStandardInput) {
    LocaleGuard locale("en_US");
    TempStream stream("8 \xC3\xA9t\xC3\xA9!");
    StdinSwap swap(stream.get());
    int n = 0;
    char word[8] = {};
    EXPECT_EQ(u8scanf("%d %[^!]", &n, word), 2);
    EXPECT_EQ(n, 8);
    EXPECT_STREQ(word, "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(std::fgetc(stream.get()), '!');
}

}  // namespace
