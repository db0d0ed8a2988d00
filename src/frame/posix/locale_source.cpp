// LCIDs to ICU locales, and ICU's date and time patterns as Windows
// pictures.
#include "frame/posix/locale_source.h"

#include <unicode/datefmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/uloc.h>

#include <memory>

#include "frame/posix/posix_layer.h"

namespace mbkit::win::posix {

namespace {

LCID resolve(LCID lcid) {
    if (lcid == 0 || lcid == LOCALE_USER_DEFAULT) return win::GetUserDefaultLCID();
    if (lcid == LOCALE_SYSTEM_DEFAULT) return win::GetSystemDefaultLangID();
    return lcid;
}

bool is_ascii_letter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The Windows letters for a run of n ICU pattern letters c ("" to drop).
std::u16string field_letters(char16_t c, int n) {
    auto repeat = [](char16_t ch, int count) { return std::u16string(count, ch); };
    switch (c) {
        case u'y':
        case u'Y':
        case u'u':
            return n == 2 ? u"yy" : u"yyyy";
        case u'M':
        case u'L':
            return repeat(u'M', n > 4 ? 4 : n);
        case u'd':
            return n == 1 ? u"d" : u"dd";
        case u'E':
        case u'c':
        case u'e':
            return n <= 3 ? u"ddd" : u"dddd";
        case u'G':
            return u"gg";
        case u'h':
        case u'K':
            return repeat(u'h', n > 2 ? 2 : n);
        case u'H':
        case u'k':
            return repeat(u'H', n > 2 ? 2 : n);
        case u'm':
            return repeat(u'm', n > 2 ? 2 : n);
        case u's':
            return repeat(u's', n > 2 ? 2 : n);
        case u'a':
        case u'b':
        case u'B':
            return u"tt";
        default:
            return u"";
    }
}

// Text to add as a literal: quoted when it holds ASCII letters or quotes.
void add_literal(std::u16string &out, const std::u16string &text) {
    bool needs_quotes = false;
    for (char16_t c : text)
        needs_quotes = needs_quotes || is_ascii_letter(c) || c == u'\'';
    if (!needs_quotes) {
        out += text;
        return;
    }
    out += u'\'';
    for (char16_t c : text) {
        if (c == u'\'') out += u'\'';
        out += c;
    }
    out += u'\'';
}

void trim_blanks(std::u16string &s) {
    auto blank = [](char16_t c) { return c == u' ' || c == u'\u00A0' || c == u'\u202F'; };
    while (!s.empty() && blank(s.back()))
        s.pop_back();
    std::size_t start = 0;
    while (start < s.size() && blank(s[start]))
        ++start;
    s.erase(0, start);
}

std::u16string pattern_picture(const icu::Locale &locale, bool date,
                               icu::DateFormat::EStyle style) {
    std::unique_ptr<icu::DateFormat> f(date ? icu::DateFormat::createDateInstance(style, locale)
                                            : icu::DateFormat::createTimeInstance(style, locale));
    auto *simple = dynamic_cast<icu::SimpleDateFormat *>(f.get());
    if (simple == nullptr) return u"";
    icu::UnicodeString pattern;
    simple->toPattern(pattern);
    return windows_picture(pattern);
}

}  // namespace

std::optional<icu::Locale> locale_of_lcid(LCID lcid) {
    char id[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    int32_t n = uloc_getLocaleForLCID(resolve(lcid), id, sizeof id, &status);
    if (U_FAILURE(status) || n <= 0) return std::nullopt;
    icu::Locale locale(id);
    if (locale.isBogus()) return std::nullopt;
    return locale;
}

LANGID language_of_lcid(LCID lcid) {
    return static_cast<LANGID>(resolve(lcid) & 0xFFFF);
}

std::u16string windows_picture(const icu::UnicodeString &pattern) {
    std::u16string out;
    std::u16string literal;
    bool dropped_field = false;
    int32_t i = 0, n = pattern.length();
    while (i < n) {
        char16_t c = pattern.charAt(i);
        if (c == u'\'') {
            // Quoted text; '' is a quote.
            ++i;
            if (i < n && pattern.charAt(i) == u'\'') {
                literal += u'\'';
                ++i;
                continue;
            }
            while (i < n) {
                char16_t q = pattern.charAt(i++);
                if (q == u'\'') {
                    if (i < n && pattern.charAt(i) == u'\'') {
                        literal += u'\'';
                        ++i;
                        continue;
                    }
                    break;
                }
                literal += q;
            }
            continue;
        }
        if (!is_ascii_letter(c)) {
            // Windows pictures space their fields with plain spaces.
            literal += (c == u'\u202F' || c == u'\u00A0') ? u' ' : c;
            ++i;
            continue;
        }
        int run = 0;
        while (i < n && pattern.charAt(i) == c) {
            ++run;
            ++i;
        }
        std::u16string letters = field_letters(c, run);
        if (letters.empty()) {
            dropped_field = true;  // its surrounding blanks go with it
            continue;
        }
        if (dropped_field) trim_blanks(literal);
        dropped_field = false;
        add_literal(out, literal);
        literal.clear();
        out += letters;
    }
    if (!dropped_field) add_literal(out, literal);
    trim_blanks(out);
    return out;
}

std::u16string short_date_picture(const icu::Locale &locale) {
    return pattern_picture(locale, true, icu::DateFormat::kShort);
}

std::u16string long_date_picture(const icu::Locale &locale) {
    return pattern_picture(locale, true, icu::DateFormat::kFull);
}

std::u16string time_picture(const icu::Locale &locale) {
    return pattern_picture(locale, false, icu::DateFormat::kMedium);
}

}  // namespace mbkit::win::posix
