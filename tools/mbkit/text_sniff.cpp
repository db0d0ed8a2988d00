/*
 * Classifies a byte sample by its leading mark, its byte values and its decoded characters. The
 * functions share no state, and each reads a pointer and a length, so NUL bytes in the sample are
 * ordinary data. All but the last work on raw bytes; that one decodes through an ICU converter and
 * scores the resulting UTF-16 units.
 */
#include "text_sniff.h"

#include <unicode/ucnv.h>
#include <unicode/utf8.h>

#include <cstring>
#include <vector>

#include "frame/icu_converter.h"

namespace mbkit::tool {

namespace {

bool starts_with(const char *p, std::size_t n, const char *prefix, std::size_t len) {
    return n >= len && std::memcmp(p, prefix, len) == 0;
}

bool is_japanese(UChar32 c) {
    return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

}  // namespace

std::string bom_encoding(const char *p, std::size_t n) {
    if (starts_with(p, n, "\xEF\xBB\xBF", 3)) return "utf-8";
    // FF FE also begins the UTF-32LE mark, so the four-byte test has to precede the UTF-16LE one.
    // The explicit lengths keep the NULs in these literals part of the comparison.
    if (starts_with(p, n, "\xFF\xFE\0\0", 4)) return "utf-32le";
    if (starts_with(p, n, "\0\0\xFE\xFF", 4)) return "utf-32be";
    if (starts_with(p, n, "\xFF\xFE", 2)) return "utf-16le";
    if (starts_with(p, n, "\xFE\xFF", 2)) return "utf-16be";
    return "";
}

bool is_ascii(const char *p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80) return false;
    return true;
}

bool looks_binary(const char *p, std::size_t n) {
    std::size_t controls = 0;
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(p[i]);
        if (c == 0) return true;
        // ESC is exempt because ISO-2022-JP text switches character sets with it.
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != 0x1B) ++controls;
    }
    // With 100 bytes, 5 controls still pass (100 > 100 is false) and 6 do not; an empty sample is
    // not binary.
    return controls * 20 > n;  // more than one in twenty
}

bool is_utf8(const char *p, std::size_t n) {
    const auto *s = reinterpret_cast<const uint8_t *>(p);
    int32_t i = 0, len = static_cast<int32_t>(n);
    while (i < len) {
        int32_t start = i;
        UChar32 c;
        U8_NEXT(s, i, len, c);
        if (c >= 0) continue;
        // A cut sequence at the very end: a valid lead and valid trail bytes.
        if (i == len && len - start < U8_LENGTH(0x10FFFF) && U8_IS_LEAD(s[start])) {
            // E3 81 at the end needs two trail bytes and has one, so a length of 2 <= 2 passes as
            // cut off.
            int32_t need = U8_COUNT_TRAIL_BYTES(s[start]);
            bool trails = true;
            for (int32_t k = start + 1; k < len; ++k)
                trails = trails && U8_IS_TRAIL(s[k]);
            if (trails && len - start <= need) return true;
        }
        return false;
    }
    return true;
}

double japanese_share(const char *icu, const char *p, std::size_t n) {
    icu_converters::Converter cnv = icu_converters::open_stopping(icu);
    if (cnv == nullptr) return -1;
    std::vector<UChar> units(n + 1);
    UChar *t = units.data();
    const char *s = p;
    UErrorCode status = U_ZERO_ERROR;
    // Flush is false, so a character cut off at the end stays pending in the converter instead of
    // raising an error.
    ucnv_toUnicode(cnv.get(), &t, units.data() + units.size(), &s, p + n, nullptr, false, &status);
    if (U_FAILURE(status)) return -1;
    // Japanese text runs in groups of non-ASCII characters; Latin-1 read as
    // Shift_JIS or EUC-JP gives single "characters" between ASCII ones (an
    // accented letter and the letter after it make one kanji), which do not
    // count as Japanese.
    std::size_t count = static_cast<std::size_t>(t - units.data()), others = 0, japanese = 0;
    for (std::size_t i = 0; i < count; ++i) {
        UChar32 c = units[i];
        if (c < 0x80) continue;
        // A kanji between two ASCII letters counts among the others, while two adjacent kanji both
        // count as Japanese. The first and last units are never isolated.
        bool isolated = i > 0 && i + 1 < count && units[i - 1] < 0x80 && units[i + 1] < 0x80;
        (is_japanese(c) && !isolated ? japanese : others)++;
    }
    // Pure ASCII or empty input would otherwise divide zero by zero.
    if (japanese + others == 0) return 0;
    return static_cast<double>(japanese) / static_cast<double>(japanese + others);
}

}  // namespace mbkit::tool
