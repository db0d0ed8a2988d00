// The width-fold tables as data. Runs of consecutive code units (the ten
// digits) are spelled as ranges and expanded at compile time.
#include "mbstring/fold_tables.h"

#include <array>
#include <cstddef>

namespace mbkit::mbstring {

namespace {

// One row of a table: the character's bytes, the replacement, and for a run
// of digits the number of consecutive characters (last byte counting up,
// replacement counting up with it).
struct Row {
    const char *bytes;
    char ascii;
    int run = 1;
};

template <std::size_t Rows>
constexpr std::size_t entry_count(const Row (&rows)[Rows]) {
    std::size_t n = 0;
    for (const Row &r : rows)
        n += static_cast<std::size_t>(r.run);
    return n;
}

template <std::size_t N, std::size_t Rows>
constexpr std::array<FoldEntry, N> expand(const Row (&rows)[Rows]) {
    std::array<FoldEntry, N> out{};
    std::size_t k = 0;
    for (const Row &r : rows) {
        std::size_t len = 0;
        while (r.bytes[len] != '\0')
            ++len;
        if (len == 0 || len > 7) throw "fold entries hold 1 to 7 bytes";
        for (int i = 0; i < r.run; ++i, ++k) {
            for (std::size_t b = 0; b < len; ++b)
                out[k].bytes[b] = r.bytes[b];
            out[k].bytes[len - 1] = static_cast<char>(r.bytes[len - 1] + i);
            out[k].ascii = static_cast<char>(r.ascii + i);
        }
    }
    return out;
}

#define MBKIT_FOLD_TABLE(name, ...)              \
    constexpr Row name##_rows[] = {__VA_ARGS__}; \
    constexpr auto name = expand<entry_count(name##_rows)>(name##_rows)

// Shift_JIS (5)
MBKIT_FOLD_TABLE(kShiftJis, {"\x82\x4F", '0', 10}, {"\x81\x44", '.'}, {"\x81\x42", '.'},
                 {"\x81\x5E", '/'}, {"\x81\x45", '/'}, {"\x81\x46", ':'});
// EUC-JP (4)
MBKIT_FOLD_TABLE(kEucJp, {"\xA3\xB0", '0', 10}, {"\xA1\xA5", '.'}, {"\x8E\xA1", '.'},
                 {"\xA1\xA3", '.'}, {"\xA1\xBF", '/'}, {"\xA1\xA7", ':'}, {"\xA1\xA1", ' '},
                 {"\xA1\xCA", '('}, {"\xA1\xCB", ')'});
// GB2312 (7)
MBKIT_FOLD_TABLE(kGb2312, {"\xA3\xB0", '0', 10}, {"\xA3\xBA", ':'}, {"\xA3\xAF", '/'},
                 {"\xA3\xA8", '('}, {"\xA3\xA9", ')'}, {"\xA3\xAE", '.'});
// Big5 (9)
MBKIT_FOLD_TABLE(kBig5, {"\xA2\xAF", '0', 10}, {"\xA1\x52", ':'}, {"\xA2\x41", '/'},
                 {"\xA1\x5D", '('}, {"\xA1\x5E", ')'}, {"\xA1\x4F", '.'});
// EUC-TW (10)
MBKIT_FOLD_TABLE(kEucTw, {"\xA2\xAF", '0', 10}, {"\xA1\x52", ':'}, {"\xA2\x41", '/'},
                 {"\xA1\x5D", '('}, {"\xA1\x5E", ')'}, {"\xA1\xA5", '.'}, {"\xA1\xA8", ':'});
// UTF-8 (65): U+3000, U+3002, U+30FB, U+FE52, U+FE55, U+FF08, U+FF09, U+FF0E,
// U+FF0F, U+FF10-U+FF19, U+FF1A.
MBKIT_FOLD_TABLE(kUtf8, {"\xE3\x80\x80", ' '}, {"\xE3\x80\x82", '.'}, {"\xE3\x83\xBB", '/'},
                 {"\xEF\xB9\x92", '.'}, {"\xEF\xB9\x95", ':'}, {"\xEF\xBC\x88", '('},
                 {"\xEF\xBC\x89", ')'}, {"\xEF\xBC\x8E", '.'}, {"\xEF\xBC\x8F", '/'},
                 {"\xEF\xBC\x90", '0', 10}, {"\xEF\xBC\x9A", ':'});

#undef MBKIT_FOLD_TABLE

static_assert(kShiftJis.size() == 15 && kEucJp.size() == 18 && kGb2312.size() == 15);
static_assert(kBig5.size() == 15 && kEucTw.size() == 16 && kUtf8.size() == 20);
static_assert(kUtf8[18].bytes[2] == '\x99' && kUtf8[18].ascii == '9');

}  // namespace

std::span<const FoldEntry> fold_table(int codeset) {
    switch (codeset) {
        case 4:
            return kEucJp;
        case 5:
            return kShiftJis;
        case 7:
            return kGb2312;
        case 9:
            return kBig5;
        case 10:
            return kEucTw;
        case 65:
            return kUtf8;
        default:
            return {};
    }
}

}  // namespace mbkit::mbstring
