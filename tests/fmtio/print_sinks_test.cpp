// The sinks and the segment sequence: what the engine hands to a sink, the
// bounded buffer's cut on character boundaries, and the stream sink.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fmtio/print_engine.h"
#include "fmtio/print_guards.h"
#include "mbkit/print.h"

namespace {

using namespace mbkit::fmtio;
using mbkit::test::NativeCodeset;
using mbkit::test::Utf8English;
using mbkit::test::Utf8ModeGuard;

// Records every piece as "count*bytes"; stops the engine once `stop_after`
// pieces were taken.
struct Recorder {
    std::vector<std::string> pieces;
    int stop_after = -1;
};

int record(void *context, const char *bytes, std::size_t size, int count) {
    auto *r = static_cast<Recorder *>(context);
    if (r->stop_after >= 0 && static_cast<int>(r->pieces.size()) == r->stop_after) return -1;
    r->pieces.push_back(std::to_string(count) + "*" + std::string(bytes, size));
    return static_cast<int>(size) * count;
}

int print_to(Recorder &r, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    ArgCursor args;
    va_copy(args.ap, ap);
    int total = fmt_print(record, &r, format, args);
    va_end(args.ap);
    va_end(ap);
    return total;
}

TEST(PrintSinks, EngineWritesTheFixedSegmentSequence) {
    Utf8English settings;
    Recorder r;
    EXPECT_EQ(print_to(r, "a%#08x|%-'5s|%+5d", 255, "b", -7), 21);
    std::vector<std::string> want = {"1*a", "1*0x", "4*0", "1*ff", "1*|", "1*'", "1*b",
                                     "1*'", "2* ",  "1*|", "3* ",  "1*-", "1*7"};
    EXPECT_EQ(r.pieces, want);

    Recorder empty;
    EXPECT_EQ(print_to(empty, ""), 0);
    EXPECT_TRUE(empty.pieces.empty());
}

TEST(PrintSinks, NegativeSinkResultEndsTheCall) {
    Utf8English settings;
    Recorder r;
    r.stop_after = 2;
    // "ab" and the pad are taken, the body is refused: the conversion's pieces
    // do not count, the total is what came before it.
    EXPECT_EQ(print_to(r, "ab%5dcd", 1), 2);
    EXPECT_EQ(r.pieces.size(), 2u);
}

struct CutCase {
    int codeset;
    const char *format;
    const char *arg;
    std::size_t size;    // capacity of u8_snprintf
    std::string stored;  // bytes the buffer must hold, NUL included
    int result;
};

// The buffer sink stops in front of a character that does not fit, stores a
// NUL there, and takes nothing more: not even a one-byte piece that fits.
TEST(PrintSinks, BufferCutsBeforeAMultibyteCharacter) {
    Utf8ModeGuard mode(true);
    const CutCase cases[] = {
        {65, "ab%sc", "\xE3\x81\x82", 4, std::string("ab\0", 3), 6},
        {65, "ab\xE3\x81\x82%2s", "x", 4, std::string("ab\0", 3), 7},
        {65, "ab\xE3\x81\x82%2s", "x", 5, std::string("ab\xE3\x81\x82", 5), 7},
        {65, "%s|", "e\xCC\x81\xCC\x81", 4, std::string("e\xCC\x81\0", 4), 6},
        {65, "%s", "ab\xFF\xFEz", 3, std::string("ab\0", 3), 5},  // stops before invalid bytes
        {5, "a%s", "\x82\xA0", 2, std::string("a\0", 2), 3},      // Shift_JIS
        {5, "%s", "\x82\xA0\x82\xA0", 3, std::string("\x82\xA0\0", 3), 4},
        {0, "a%s", "\xE9\xE9", 2, std::string("a\xE9", 2), 3},  // single-byte: a plain cut
    };
    for (const CutCase &c : cases) {
        NativeCodeset native(c.codeset);
        char buffer[16];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(u8_snprintf(buffer, c.size, c.format, c.arg), c.result) << c.format;
        EXPECT_EQ(std::string(buffer, c.stored.size()), c.stored) << c.format;
        for (std::size_t i = c.stored.size(); i < sizeof buffer; ++i)
            EXPECT_EQ(buffer[i], '#') << c.format << " byte " << i;
    }
}

TEST(PrintSinks, StreamSinkWritesPaddingAndPieces) {
    Utf8English settings;
    FILE *stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(u8fprintf(stream, "%-1000s|%s|%3d", "x", "\xE3\x81\x82", 5), 1000 + 1 + 3 + 1 + 3);
    std::rewind(stream);
    char text[2048] = {};
    std::size_t got = std::fread(text, 1, sizeof text, stream);
    std::fclose(stream);
    EXPECT_EQ(std::string(text, got), "x" + std::string(999, ' ') + "|\xE3\x81\x82|  5");
}

TEST(PrintSinks, StreamSinkCountsOnlyWholeCopies) {
    char storage[8];
    FILE *stream = fmemopen(storage, sizeof storage, "w");
    ASSERT_NE(stream, nullptr);
    setvbuf(stream, nullptr, _IONBF, 0);
    int taken = fmt_stream_sink(stream, "ab", 2, 10);
    std::fclose(stream);
    EXPECT_GE(taken, 0);
    EXPECT_LE(taken, 8);
    EXPECT_EQ(taken % 2, 0);
}

// Standard output replaced by a temporary file while the object lives.
class StdoutSwap {
  public:
    StdoutSwap() : file_(std::tmpfile()), saved_(stdout) { stdout = file_; }
    ~StdoutSwap() {
        stdout = saved_;
        std::fclose(file_);
    }
    StdoutSwap(const StdoutSwap &) = delete;
    StdoutSwap &operator=(const StdoutSwap &) = delete;
    std::string text() const {
        std::fflush(file_);
        std::rewind(file_);
        char buffer[256] = {};
        return std::string(buffer, std::fread(buffer, 1, sizeof buffer, file_));
    }

  private:
    std::FILE *file_;
    std::FILE *saved_;
};

int vprint_to_stdout(const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    int n = u8vprintf(format, ap);
    va_end(ap);
    return n;
}

// GoogleTest reports to standard output too: the results are checked once
// it is back.
TEST(PrintSinks, StandardOutputThroughTheEngineAndTheRuntime) {
    Utf8English settings;
    int counts[4];
    std::string engine, runtime;
    {
        StdoutSwap out;
        counts[0] = u8printf("%s|%.2s|%d", "\xE3\x81\x82", "\xC3\xA9x", 7);
        counts[1] = vprint_to_stdout("|%5s", "ab");
        engine = out.text();
    }
    {
        Utf8ModeGuard off(false);  // the runtime's printf, unchanged
        StdoutSwap out;
        counts[2] = u8printf("%s|%.1s|%d", "ab", "cd", 7);
        counts[3] = vprint_to_stdout("|%3d", 5);
        runtime = out.text();
    }
    EXPECT_EQ(counts[0], 3 + 1 + 2 + 1 + 1);
    EXPECT_EQ(counts[1], 6);
    EXPECT_EQ(engine, "\xE3\x81\x82|\xC3\xA9|7|   ab");
    EXPECT_EQ(counts[2], 6);
    EXPECT_EQ(counts[3], 4);
    EXPECT_EQ(runtime, "ab|c|7|  5");
}

}  // namespace
