// The number-text formatter in the runtime locale, and mbnumtolocale.
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "codeset/registry.h"
#include "mbkit/numeric.h"
#include "mbstring/number_text.h"

namespace mbkit::mbstring {

namespace {

constexpr int kBoundaries = 255;

// Cumulative group sizes from the locale's grouping string: b1 = g1,
// b2 = g1 + g2, ...; the last size repeats once the string ends. Each byte
// is a plain size. Returns the number of boundaries (0: no grouping).
int group_boundaries(const char *grouping, int (&b)[kBoundaries]) {
    if (grouping == nullptr || *grouping == '\0') return 0;
    int total = 0;
    unsigned char size = 0;
    for (int i = 0; i < kBoundaries; ++i) {
        if (*grouping != '\0') size = static_cast<unsigned char>(*grouping++);
        total += size;
        b[i] = total;
    }
    return kBoundaries;
}

bool is_boundary(const int (&b)[kBoundaries], int count, int k) {
    for (int i = 0; i < count; ++i)
        if (b[i] == k) return true;
    return false;
}

}  // namespace

void format_number_locale(const NumberRecord &rec, char *out) {
    const struct lconv *lc = std::localeconv();
    int bounds[kBoundaries];
    int nbounds = group_boundaries(lc->grouping, bounds);
    // A locale without a separator byte writes none (a NUL would end the text).
    char sep = lc->thousands_sep != nullptr ? lc->thousands_sep[0] : '\0';
    char point =
        (lc->decimal_point != nullptr && lc->decimal_point[0] != '\0') ? lc->decimal_point[0] : '.';
    if (rec.negative) *out++ = '-';
    int n = static_cast<int>(std::strlen(rec.integer_digits));
    for (int i = 0; i < n; ++i) {
        *out++ = rec.integer_digits[i];
        int k = n - i - 1;
        if (k >= 1 && sep != '\0' && is_boundary(bounds, nbounds, k)) *out++ = sep;
    }
    if (n == 0) *out++ = '0';
    if (rec.fraction_digits[0] != '\0') {
        *out++ = point;
        size_t f = std::strlen(rec.fraction_digits);
        std::memcpy(out, rec.fraction_digits, f);
        out += f;
    }
    *out = '\0';
}

}  // namespace mbkit::mbstring

using namespace mbkit;

extern "C" MBKIT_API char *mbnumtolocale(const char *s) {
    if (s == nullptr) return nullptr;
    mbstring::NumberRecord rec;
    if (!mbstring::parse_number(s, codeset::g_table.group_separator,
                                codeset::g_table.decimal_separator, rec))
        return nullptr;
    auto *out = static_cast<char *>(std::malloc(2 * std::strlen(s) + 6));
    if (out == nullptr) return nullptr;
    mbstring::format_number_locale(rec, out);
    return out;
}
