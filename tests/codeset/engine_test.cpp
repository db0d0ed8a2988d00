// The conversion engine: the choice of path per pair of codesets, each path's
// results, the sized form under small capacities, long inputs on the path
// through Shift_JIS, and the entry points over the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "codeset/engine.h"
#include "codeset/icu_converter_pair.h"
#include "codeset/registry.h"
#include "codeset_fixtures.h"
#include "mbkit/codeset.h"
#include "mbkit/convert.h"

namespace {

using mbkit::test::FakeAnsiCodePage;
using mbkit::test::hex;
using mbkit::test::NativeCodeset;
namespace cs = mbkit::codeset;

constexpr char kSentinel = '\x5A';

// mbconvert into exactly the 3 * n + 1 bytes its callers provide, followed by
// sentinel bytes that must stay untouched.
std::string convert_for_caller(const std::string &src, int from, int to) {
    std::size_t cap = 3 * src.size() + 1;
    std::vector<char> out(cap + 16, kSentinel);
    char *result = mbconvert(src.c_str(), from, out.data(), to);
    EXPECT_EQ(result, out.data());
    for (std::size_t i = cap; i < out.size(); ++i)
        EXPECT_EQ(out[i], kSentinel) << "overrun at " << i << " converting " << hex(src);
    EXPECT_NE(std::memchr(out.data(), '\0', cap), nullptr) << "unterminated";
    return std::string(out.data());
}

// The sized engine into exactly cap bytes followed by sentinels.
std::string convert_sized(const std::string &src, int from, std::size_t cap, int to) {
    std::vector<char> out(cap + 16, kSentinel);
    std::size_t written = cs::convert(src.c_str(), from, out.data(), cap, to);
    for (std::size_t i = cap; i < out.size(); ++i)
        EXPECT_EQ(out[i], kSentinel) << "overrun at " << i << " with cap " << cap;
    EXPECT_LT(written, cap);
    EXPECT_EQ(out[written], '\0');
    return std::string(out.data(), written);
}

struct Row {
    int from;
    int to;
    const char *src;
    const char *expected;
};

void check_rows(const Row *rows, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const Row &r = rows[i];
        std::string got = convert_for_caller(r.src, r.from, r.to);
        EXPECT_EQ(hex(got), hex(r.expected)) << r.from << " -> " << r.to << " of " << hex(r.src);
    }
}

TEST(ConvertPaths, CopyEmptyAndIcu) {
    const Row rows[] = {
        // from == to copies, whatever the id
        {99, 99, "abc\xFF", "abc\xFF"},
        {5, 5, "\x82\xA0", "\x82\xA0"},
        {-7, -7, "x", "x"},
        // ids out of range and the wide form give an empty string
        {99, 0, "abc", ""},
        {0, 66, "abc", ""},
        {-1, 65, "abc", ""},
        {64, 65, "abc", ""},
        {65, 64, "abc", ""},
        {64, 0, "abc", ""},
        // pairs without a method are copied
        {23, 0, "\x8A\xE9", "\x8A\xE9"},
        {7, 9, "\xB0\xA1", "\xB0\xA1"},
        {41, 42, "\x1B$)A", "\x1B$)A"},
        {0, 1, "\x80", "\x80"},
        // ICU: windows-1252 and UTF-8
        {0, 65, "A\x80", "A\xE2\x82\xAC"},
        {65, 0, "A\xE2\x82\xAC", "A\x80"},
        {65, 0, "\xE3\x81\x82", "\x1A"},  // no windows-1252 form: substitution
        {65, 65, "e\xCC\x81", "e\xCC\x81"},
        {65, 5, "\xE3\x81\x82", "\x82\xA0"},
        {65, 5, "a\xE3\x81", "a"},  // an incomplete character at the end gives nothing
        {65, 5, "\x80", "\xFC\xFC"},
        {17, 65, "\xB0", "\xD0\x90"},
        {65, 24, "\xD0\x90", "\xC0"},
        {9, 65, "\xA4\x40", "\xE4\xB8\x80"},
        {13, 65, "\xB0\xA1", "\xEA\xB0\x80"},
        {65, 10, "\xE4\xB8\x80", "\xC4\xA1"},
        // a stateful target ends in its initial state
        {65, 3, "\xE3\x81\x82", "\x1B$B$\"\x1B(B"},
        {65, 3,
         "a\xE3\x81\x82"
         "b",
         "a\x1B$B$\"\x1B(Bb"},
        {3, 65, "\x1B$B$\"\x1B(Ba",
         "\xE3\x81\x82"
         "a"},
        {65, 41, "\xE4\xB8\x80", "\x1B$)A\x0ER;\x0F"},
    };
    check_rows(rows, std::size(rows));
}

// ICU's "Shift_JIS" is ibm-943_P15A-2003: 5C and 7E are backslash and tilde,
// 8160 is U+FF5E, the controls 1A, 1C and 7F are rotated, and several
// characters common in Japanese text have no form; they become its
// substitute FC FC.
TEST(ConvertPaths, IcuShiftJisProperties) {
    const Row rows[] = {
        {5, 65, "\x5C\x7E", "\x5C\x7E"},         {5, 65, "\x81\x60", "\xEF\xBD\x9E"},
        {5, 65, "\x1A\x1C\x7F", "\x1C\x7F\x1A"}, {65, 5, "\x1C\x7F\x1A", "\x1A\x1C\x7F"},
        {65, 5, "\xE3\x80\x9C", "\xFC\xFC"},  // U+301C wave dash
        {65, 5, "\xE2\x80\x94", "\xFC\xFC"},  // U+2014
        {65, 5, "\xE2\x88\x92", "\xFC\xFC"},  // U+2212
        {65, 5, "\xE2\x80\x96", "\xFC\xFC"},  // U+2016
        {65, 5, "\xC2\xA2", "\xFC\xFC"},      // U+00A2
        {65, 5, "\xC2\xAC", "\xFC\xFC"},      // U+00AC
        {65, 5, "\xC2\xA5", "\xFC\xFC"},      // U+00A5
        {65, 5, "\xE2\x80\xBE", "\xFC\xFC"},  // U+203E
    };
    check_rows(rows, std::size(rows));
}

TEST(ConvertPaths, WalkOverConvertedShiftJisStopsAtSubstitute) {
    std::string sjis = convert_for_caller("\xE3\x81\x82\xE3\x80\x9C\xE3\x81\x84", 65, 5);
    ASSERT_EQ(hex(sjis), hex("\x82\xA0\xFC\xFC\x82\xA2"));
    cs::Step s = cs::step(*cs::find_descriptor(5), sjis.c_str(), cs::kNoBound, cs::kNoBound);
    EXPECT_EQ(s.bytes, 2u);
    EXPECT_EQ(s.chars, 1u);
}

TEST(ConvertPaths, NullArguments) {
    char out[4] = "xyz";
    EXPECT_EQ(mbconvert(nullptr, 0, out, 65), out);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(mbconvert("a", 0, nullptr, 65), nullptr);
    EXPECT_EQ(cs::convert("a", 0, out, 0, 65), 0u);
}

// The routine that opens converters fails for one name.
class FailingConverter {
  public:
    explicit FailingConverter(const char *name) : saved_(cs::icu::open_converter_routine()) {
        failing() = name;
        cs::icu::open_converter_routine() = open;
    }
    ~FailingConverter() { cs::icu::open_converter_routine() = saved_; }

  private:
    static const char *&failing() {
        static const char *name = nullptr;
        return name;
    }
    static UConverter *open(const char *name, UErrorCode *status) {
        if (std::strcmp(name, failing()) == 0) {
            *status = U_FILE_ACCESS_ERROR;
            return nullptr;
        }
        return ucnv_open(name, status);
    }
    cs::icu::OpenConverterFn saved_;
};

TEST(ConvertPaths, ConverterThatDoesNotOpenGivesEmptyString) {
    const struct {
        const char *failing;
        int from;
        int to;
    } cases[] = {
        {"windows-1252", 0, 65}, {"UTF-8", 0, 65},  // source, then target
        {"Shift_JIS", 4, 65},    {"UTF-8", 65, 4},  // the bridge through Shift_JIS
        {"Shift_JIS", 65, 5},
    };
    for (const auto &c : cases) {
        FailingConverter failing(c.failing);
        EXPECT_EQ(convert_for_caller("abc", c.from, c.to), "") << c.failing;
    }
}

// The longest prefix of text made of whole characters of codeset id within
// limit bytes (text is valid in that codeset).
std::size_t whole_prefix(const std::string &text, int id, std::size_t limit) {
    const cs::CodesetDescriptor *d = cs::find_descriptor(id);
    if (d == nullptr) return std::min(limit, text.size());
    std::size_t p = 0;
    while (p < text.size()) {
        int len = d->char_length(text.c_str() + p, text.size() - p);
        std::size_t step = len > 0 ? static_cast<std::size_t>(len) : 1;
        if (p + step > limit) break;
        p += step;
    }
    return p;
}

// At every capacity the sized engine writes the longest whole-character
// prefix of the complete result that fits, and nothing beyond the capacity.
void check_every_capacity(const Row &r) {
    std::string full = convert_sized(r.src, r.from, 3 * std::strlen(r.src) + 1, r.to);
    ASSERT_EQ(hex(full), hex(r.expected)) << r.from << " -> " << r.to;
    for (std::size_t cap = 1; cap <= full.size() + 1; ++cap) {
        std::string got = convert_sized(r.src, r.from, cap, r.to);
        std::size_t keep = whole_prefix(full, r.to, cap - 1);
        EXPECT_EQ(hex(got), hex(full.substr(0, keep)))
            << r.from << " -> " << r.to << " with cap " << cap;
    }
}

TEST(SizedConvert, CutsInFrontOfWholeCharacters) {
    const Row rows[] = {
        {0, 65,
         "A\x80\x80"
         "B",
         "A\xE2\x82\xAC\xE2\x82\xAC"
         "B"},
        {65, 5,
         "\xE3\x81\x82\xE3\x81\x84"
         "a",
         "\x82\xA0\x82\xA2"
         "a"},
        {30, 65, "a\xCCz", "a\xCC\x80z"},  // a grave accent stays with its base
        {65, 65, "e\xCC\x81x", "e\xCC\x81x"},
        {5, 5,
         "\x82\xA0"
         "a\x82\xA2",
         "\x82\xA0"
         "a\x82\xA2"},
        {23, 0, "abc", "abc"},
        {99, 99, "abc", "abc"},
    };
    for (const Row &r : rows)
        check_every_capacity(r);
}

TEST(SizedConvert, StatefulIcuTargetKeepsRoomForClosingEscape) {
    const std::string src =
        "a\xE3\x81\x82"
        "b";
    const struct {
        std::size_t cap;
        const char *expected;
    } cases[] = {
        {1, ""},
        {2, "a"},
        {9, "a"},  // a, ESC $ B, the pair and ESC ( B need 9 bytes and the NUL
        {10, "a\x1B$B$\"\x1B(B"},
        {11,
         "a\x1B$B$\"\x1B(B"
         "b"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(hex(convert_sized(src, 65, c.cap, 3)), hex(c.expected)) << c.cap;
}

TEST(ConvertPaths, LegacyAndThroughShiftJis) {
    const Row rows[] = {
        {4, 65, "\xA4\xA2", "\xE3\x81\x82"},
        {4, 65, "\x8E\xB1", "\xEF\xBD\xB1"},  // half-width katakana
        {65, 4,
         "\xE3\x81\x82"
         "a\xEF\xBD\xB1",
         "\xA4\xA2"
         "a\x8E\xB1"},
        {65, 4, "\x80", "\xF4\xFE"},  // ICU's Shift_JIS substitute as EUC-JP's
        {5, 3,
         "\x82\xA0"
         "a",
         "\x1B$B$\"\x1B(Ja"},
        {5, 4, "\x82\xA0\xB1", "\xA4\xA2\x8E\xB1"},
        {4, 5, "\xA4\xA2\x8E\xB1", "\x82\xA0\xB1"},
        {3, 5, "\x1B$B$\"\x1B(Ba",
         "\x82\xA0"
         "a"},
        {3, 4, "\x1B$B$\"\x1B(Ba",
         "\xA4\xA2"
         "a"},
        {4, 3,
         "\xA4\xA2"
         "a",
         "\x1B$B$\"\x1B(Ja"},
        {9, 10, "\xA4\x40", "\xC4\xA1"},
        {10, 9, "\xC4\xA1", "\xA4\x40"},
    };
    check_rows(rows, std::size(rows));
}

TEST(SizedConvert, LegacyAndBridgePathsCutInFrontOfWholeCharacters) {
    const Row rows[] = {
        {5, 4,
         "\x82\xA0\xB1"
         "a\x82\xA2",
         "\xA4\xA2\x8E\xB1"
         "a\xA4\xA4"},
        {4, 5,
         "\xA4\xA2\x8E\xB1"
         "a",
         "\x82\xA0\xB1"
         "a"},
        {4, 65,
         "\xA4\xA2"
         "a\x8E\xB1",
         "\xE3\x81\x82"
         "a\xEF\xBD\xB1"},
        {65, 4,
         "\xE3\x81\x82"
         "a\xEF\xBD\xB1",
         "\xA4\xA2"
         "a\x8E\xB1"},
        {9, 10,
         "\xA4\x40"
         "a",
         "\xC4\xA1"
         "a"},
    };
    for (const Row &r : rows)
        check_every_capacity(r);
}

// Half-width katakana alternating with ASCII: each pair of input bytes becomes
// ESC $ B, two bytes, ESC ( J and the letter, 4.5 times the input.
TEST(SizedConvert, IntoIso2022JpNeverOverrunsTheCallersBuffer) {
    std::string src;
    for (int i = 0; i < 50; ++i)
        src +=
            "\xB1"
            "a";
    std::string got = convert_for_caller(src, 5, 3);  // checks the bytes behind 3n + 1
    EXPECT_LE(got.size(), 3 * src.size());
    ASSERT_GE(got.size(), 4u);
    EXPECT_EQ(got.substr(got.size() - 1), "a");  // whole units only, back in ASCII
    std::string all = convert_sized(src, 5, 5 * src.size() + 1, 3);
    EXPECT_EQ(all.size(), 9 * src.size() / 2);
    EXPECT_EQ(all.substr(0, got.size()), got);
}

TEST(SizedConvert, KanjiIntoIso2022JpFitsTheRealCapacity) {
    // Two bytes of Shift_JIS become eight of ISO-2022-JP.
    EXPECT_EQ(hex(convert_sized("\x82\xA0", 5, 9, 3)), hex("\x1B$B$\"\x1B(J"));
    EXPECT_EQ(convert_sized("\x82\xA0", 5, 8, 3), "");
    // An outside caller is held to 3 * n + 1 = 7 bytes.
    EXPECT_EQ(convert_for_caller("\x82\xA0", 5, 3), "");
}

// Long inputs on the path through Shift_JIS: chunks of 4096 bytes, an
// invalid byte where a chunk starts, output larger than a chunk.
class ThroughShiftJis : public ::testing::Test {
  protected:
    static std::string repeat(const std::string &s, std::size_t times) {
        std::string out;
        for (std::size_t i = 0; i < times; ++i)
            out += s;
        return out;
    }
    static std::string converted(const std::string &src, int from, int to) {
        return convert_for_caller(src, from, to);
    }
};

TEST_F(ThroughShiftJis, LongEucJpKeepsEveryChunk) {
    std::string src = repeat(
        "\xA4\xA2\xB4\xC1"
        "a",
        2000);  // 10000 bytes
    std::string expected = repeat(
        "\xE3\x81\x82\xE6\xBC\xA2"
        "a",
        2000);
    EXPECT_EQ(converted(src, 4, 65), expected);
}

TEST_F(ThroughShiftJis, LongUtf8KeepsEveryChunk) {
    std::string src = repeat(
        "\xE3\x81\x82\xE6\xBC\xA2"
        "a",
        1500);  // 10500 bytes
    std::string expected = repeat(
        "\xA4\xA2\xB4\xC1"
        "a",
        1500);
    EXPECT_EQ(converted(src, 65, 4), expected);
}

TEST_F(ThroughShiftJis, InvalidByteAtChunkStartIsSteppedOver) {
    const std::string tail = repeat("\xA4\xA2", 3000);  // 6000 bytes
    for (std::size_t lead : {std::size_t{0}, std::size_t{4095}, std::size_t{8190}}) {
        std::string src = std::string(lead, 'a') + "\xFF" + tail;
        std::string expected = converted(std::string(lead, 'a'), 4, 65) + converted("\xFF", 4, 65) +
                               repeat("\xE3\x81\x82", 3000);
        EXPECT_EQ(hex(converted(src, 4, 65)), hex(expected)) << lead;
    }
    for (std::size_t lead : {std::size_t{0}, std::size_t{4095}, std::size_t{8190}}) {
        std::string src = std::string(lead, 'a') + "\x80" + repeat("\xE3\x81\x82", 2000);
        std::string expected = std::string(lead, 'a') + "\xF4\xFE" + repeat("\xA4\xA2", 2000);
        EXPECT_EQ(hex(converted(src, 65, 4)), hex(expected)) << lead;
    }
}

TEST_F(ThroughShiftJis, SubstitutesLargerThanAChunkAreKept) {
    // Every stray continuation byte becomes ICU's two-byte substitute: the
    // Shift_JIS form of a chunk is twice its size.
    std::string src = repeat("\x80", 9000);
    EXPECT_EQ(converted(src, 65, 4), repeat("\xF4\xFE", 9000));
}

TEST(ConvertEntryPoints, ByName) {
    char out[16];
    EXPECT_EQ(mbconvertbyname("\x82\xA0", "Shift_JIS", out, "EUC-JP"), out);
    EXPECT_EQ(hex(out), hex("\xA4\xA2"));
    mbconvertbyname("A\x80", "koi8-r", out, "utf8");  // unrecognised: from 0
    EXPECT_EQ(hex(out), hex("A\xE2\x82\xAC"));
    EXPECT_EQ(mbconvertbyname("a", nullptr, out, "UTF-8"), nullptr);
    EXPECT_EQ(mbconvertbyname("a", "UTF-8", out, nullptr), nullptr);
}

TEST(ConvertEntryPoints, FromNative) {
    NativeCodeset native(0);
    char out[16];
    EXPECT_FALSE(mbconvertfromnative(nullptr, "a", 65));
    EXPECT_FALSE(mbconvertfromnative(out, nullptr, 65));
    EXPECT_TRUE(mbconvertfromnative(out, "A\x80", 65));
    EXPECT_EQ(hex(out), hex("A\xE2\x82\xAC"));
}

TEST(ConvertEntryPoints, NativeJapaneseOnly) {
    char out[16];
    {
        NativeCodeset native(5);
        EXPECT_EQ(hex(mbnativeeuc2sjis("\xA4\xA2", out)), hex("\x82\xA0"));
        EXPECT_EQ(hex(mbnativesjis2euc("\x82\xA0", out)), hex("\xA4\xA2"));
        EXPECT_EQ(mbnativeeuc2sjis(nullptr, out), nullptr);
        EXPECT_EQ(mbnativesjis2euc("a", nullptr), nullptr);
    }
    {
        NativeCodeset native(4);
        EXPECT_EQ(hex(mbnativesjis2euc("\x82\xA0", out)), hex("\xA4\xA2"));
    }
    {
        NativeCodeset native(0);
        EXPECT_EQ(hex(mbnativeeuc2sjis("\xA4\xA2", out)), hex("\xA4\xA2"));
        EXPECT_EQ(hex(mbnativesjis2euc("\x82\xA0", out)), hex("\x82\xA0"));
    }
}

TEST(ConvertedLength, EucJpLength) {
    EXPECT_EQ(mbeucjplen(nullptr), 0);
    {
        NativeCodeset native(5);
        EXPECT_EQ(mbeucjplen("\xB1\xB2\xB3"), 6);
        EXPECT_EQ(mbeucjplen("\x82\xA0"), 2);
    }
    NativeCodeset native(0);
    EXPECT_EQ(mbeucjplen("\xB1\xB2\xB3"), 3);
}

TEST(ConvertedLength, ByNativeAndTarget) {
    {
        NativeCodeset native(0);
        EXPECT_EQ(mbconvertedlen(65, "A\x80"), 4);
        EXPECT_EQ(mbconvertedlen2(65, "A\x80"), 4);
        EXPECT_EQ(mbconvertedlen(5, "A\x80"), 2);  // neither side UTF-8: the byte length
        EXPECT_EQ(mbconvertedlen(65, nullptr), 0);
    }
    {
        NativeCodeset native(5);
        EXPECT_EQ(mbconvertedlen(4, "\xB1"), 2);  // mbeucjplen
        EXPECT_EQ(mbconvertedlen(65, "\xB1"), 3);
    }
    {
        NativeCodeset native(65);
        EXPECT_EQ(mbconvertedlen(65, "\xEF\xBD\xB1"), 3);
        EXPECT_EQ(mbconvertedlen(5, "\xEF\xBD\xB1"), 2);  // measured as EUC-JP: 8E B1
        EXPECT_EQ(mbconvertedlen2(5, "\xEF\xBD\xB1"), 2);
        EXPECT_EQ(mbconvertedlen(0, "\xE2\x82\xAC"), 1);
    }
}

TEST(Checksum, SameJapaneseTextSumsAlikeInShiftJisAndUtf8) {
    const std::string utf8 = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E ABC \xEF\xBD\xB1\xE3\x81\x82";
    const std::string sjis = convert_for_caller(utf8, 65, 5);
    const std::string euc = convert_for_caller(utf8, 65, 4);
    uint32_t euc_sum = 0;
    for (unsigned char c : euc)
        euc_sum += c;
    uint32_t from_sjis = 0, from_utf8 = 0;
    {
        FakeAnsiCodePage acp(932);
        NativeCodeset native(5);
        from_sjis = mbchecksum(sjis.c_str());
    }
    {
        FakeAnsiCodePage acp(1252);
        NativeCodeset native(65);
        from_utf8 = mbchecksum(utf8.c_str());
    }
    EXPECT_EQ(from_sjis, euc_sum);
    EXPECT_EQ(from_utf8, euc_sum);
}

TEST(Checksum, SingleByteSumsTheBytes) {
    NativeCodeset native(0);
    EXPECT_EQ(mbchecksum(nullptr), 0u);
    EXPECT_EQ(mbchecksum(""), 0u);
    EXPECT_EQ(mbchecksum("\xFF\x01"), 256u);
}

}  // namespace
