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

// The thousands separator and decimal point of the current locale, whole
// (either may be a multibyte character), and its group boundaries.
struct LocaleNumberForm {
    const char *separator = "";  // a locale without one writes none
    const char *point = ".";
    int bounds[kBoundaries];
    int nbounds = 0;
};

LocaleNumberForm current_form() {
    LocaleNumberForm form;
    const struct lconv *lc = std::localeconv();
    form.nbounds = group_boundaries(lc->grouping, form.bounds);
    if (lc->thousands_sep != nullptr) form.separator = lc->thousands_sep;
    if (lc->decimal_point != nullptr && lc->decimal_point[0] != '\0')
        form.point = lc->decimal_point;
    return form;
}

// Separators written among n integer digits.
size_t group_count(const LocaleNumberForm &form, int n) {
    if (form.separator[0] == '\0') return 0;
    size_t groups = 0;
    for (int k = 1; k < n; ++k)
        if (is_boundary(form.bounds, form.nbounds, k)) ++groups;
    return groups;
}

char *append(char *out, const char *text) {
    size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return out + length;
}

void write_number(const NumberRecord &rec, const LocaleNumberForm &form, char *out) {
    if (rec.negative) *out++ = '-';
    int n = static_cast<int>(std::strlen(rec.integer_digits));
    for (int i = 0; i < n; ++i) {
        *out++ = rec.integer_digits[i];
        int k = n - i - 1;
        if (k >= 1 && form.separator[0] != '\0' && is_boundary(form.bounds, form.nbounds, k))
            out = append(out, form.separator);
    }
    if (n == 0) *out++ = '0';
    if (rec.fraction_digits[0] != '\0') {
        out = append(out, form.point);
        out = append(out, rec.fraction_digits);
    }
    *out = '\0';
}

}  // namespace

char *format_number_locale(const NumberRecord &rec) {
    LocaleNumberForm form = current_form();
    size_t digits = std::strlen(rec.integer_digits) + std::strlen(rec.fraction_digits);
    size_t groups = group_count(form, static_cast<int>(std::strlen(rec.integer_digits)));
    // Sign, a "0" for an empty integer part and the terminator make the 3.
    size_t size = digits + groups * std::strlen(form.separator) + std::strlen(form.point) + 3;
    auto *out = static_cast<char *>(std::malloc(size));
    if (out != nullptr) write_number(rec, form, out);
    return out;
}

}  // namespace mbkit::mbstring

using namespace mbkit;

extern "C" MBKIT_API char *mbnumtolocale(const char *s) {
    if (s == nullptr) return nullptr;
    mbstring::NumberRecord rec;
    if (!mbstring::parse_number(s, codeset::g_table.group_separator,
                                codeset::g_table.decimal_separator, rec))
        return nullptr;
    return mbstring::format_number_locale(rec);
}
