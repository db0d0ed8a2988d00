// The sized routines at every capacity: nothing is written beyond cap, the
// output is terminated, and it is the conversion of the longest prefix of
// whole source characters that fits (for ISO-2022-JP targets, with its
// closing escape).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codeset/legacy_cjk.h"

namespace {

namespace legacy = mbkit::legacy;
using Sized = legacy::Converted (*)(const char *, char *, std::size_t);

struct SizedCase {
    const char *name;
    Sized routine;
    std::vector<std::string> pieces;  // the source, cut into the units the routine reads
};

// The routine gets no limit here, so the buffer itself must be large enough. A lone half-width
// katakana can grow from one byte to eight in ISO-2022-JP (escape, pair, closing escape), which
// with the terminator still fits the 16 bytes allotted.
std::string convert(Sized routine, const std::string &src) {
    std::vector<char> out(8 * src.size() + 8);
    const std::size_t n = routine(src.c_str(), out.data(), legacy::kUnbounded).written;
    return std::string(out.data(), n);
}

// A lead with a bad trail (82 20) counts as one piece, and the final 82 is a lead cut off by the
// terminator. 889F is row 16 cell 1, the same code as B0A1 in the EUC-JP list.
const std::vector<std::string> kSjis = {"A",        "\x82\xA0", "\xB1", "b",
                                        "\x88\x9F", "\xB6",     "\xDE", "\n",
                                        "\x82\x20", "\xEA\xA4", "c",    "\x82"};
const std::vector<std::string> kEuc = {"A",        "\xA4\xA2", "\x8E\xB1", "b", "\xB0\xA1", "\n",
                                       "\xA4\x20", "\x8E\x41", "\xF4\xA6", "c", "\xA4"};
// Escapes are pieces of their own. The second 1B 24 42 makes 3021 a pair whether or not the line
// end resets the mode.
const std::vector<std::string> kJis = {"A",      "\x1B$B",   "\x24\x22", "\x25\x22", "\n",
                                       "\x1B$B", "\x30\x21", "\x1B(B",   "b",        "\x1B$"};
const std::vector<std::string> kBig5 = {"A", "\xA4\x40", "\xC9\x40", "\xA1\x20",
                                        "b", "\xF9\xD5", "\xC9\x4A", "\xA4"};
const std::vector<std::string> kEucTw = {"A", "\xC4\xA1", "\x8E\xA2\xA1\xA1", "\xA1\x20",
                                         "b", "\xFE\xFE", "\x8E\xA2\xA1"};

// The cases copy the lists above during dynamic initialisation, which runs in order of definition,
// so this array has to stay below them.
const SizedCase kCases[] = {
    {"sjis_to_euc", legacy::sjis_to_euc, kSjis},
    {"euc_to_sjis", legacy::euc_to_sjis, kEuc},
    {"sjis_to_jis", legacy::sjis_to_jis, kSjis},
    {"euc_to_jis", legacy::euc_to_jis, kEuc},
    {"jis_to_sjis", legacy::jis_to_sjis, kJis},
    {"jis_to_euc", legacy::jis_to_euc, kJis},
    {"big5_to_euctw", legacy::big5_to_euctw, kBig5},
    {"euctw_to_big5", legacy::euctw_to_big5, kEucTw},
};

TEST(LegacySized, EveryCapacityKeepsWholeCharactersWithinCap) {
    constexpr char kSentinel = '\x5A';
    for (const auto &c : kCases) {
        // Conversions of every whole-character prefix, shortest first.
        std::vector<std::string> prefixes;
        std::string src;
        prefixes.push_back(convert(c.routine, src));
        for (const auto &piece : c.pieces)
            prefixes.push_back(convert(c.routine, src += piece));
        const std::string &full = prefixes.back();

        // At cap equal to the full size the terminator no longer fits; one more byte is the first
        // complete conversion.
        for (std::size_t cap = 0; cap <= full.size() + 2; ++cap) {
            std::vector<char> out(cap + 16, kSentinel);
            const auto [n, complete] = c.routine(src.c_str(), out.data(), cap);
            for (std::size_t i = cap; i < out.size(); ++i)
                ASSERT_EQ(out[i], kSentinel) << c.name << " wrote beyond cap " << cap;
            // With no room even for a terminator nothing may be written, so the checks on n and
            // out[n] below cannot apply.
            if (cap == 0) {
                EXPECT_EQ(n, 0u);
                EXPECT_FALSE(complete);
                continue;
            }
            ASSERT_LT(n, cap) << c.name;
            ASSERT_EQ(out[n], '\0') << c.name << " cap " << cap;
            // The longest prefix conversion that fits with its terminator.
            std::string expected;
            // The strict comparison leaves room for the terminator. For sjis_to_jis, "A" gives 1
            // byte and "A" with 82A0 gives 1+3+2+3 = 9, so cap 9 still expects "A" and cap 10 the
            // longer text.
            for (const auto &p : prefixes)
                if (p.size() < cap)
                    expected = p;
                else
                    break;
            EXPECT_EQ(std::string(out.data(), n), expected) << c.name << " cap " << cap;
            EXPECT_EQ(complete, cap > full.size()) << c.name << " cap " << cap;
        }
    }
}

// A null output reports incomplete despite the capacity of 10, whereas a null source counts as
// empty text: complete, with a terminator written over the "xyz".
TEST(LegacySized, NullArguments) {
    const legacy::Converted no_out = legacy::sjis_to_jis("a", nullptr, 10);
    EXPECT_EQ(no_out.written, 0u);
    EXPECT_FALSE(no_out.complete);
    char out[4] = "xyz";
    const legacy::Converted no_src = legacy::big5_to_euctw(nullptr, out, sizeof out);
    EXPECT_EQ(no_src.written, 0u);
    EXPECT_STREQ(out, "");
    EXPECT_TRUE(no_src.complete);
}

}  // namespace
