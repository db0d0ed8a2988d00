// Parsing, reading and applying Windows date and time pictures.
#include "frame/posix/locale_picture.h"

#include <unicode/dtfmtsym.h>

#include <algorithm>
#include <memory>

namespace mbkit::win::posix {

namespace {

constexpr std::u16string_view kDateLetters = u"dMyg";
constexpr std::u16string_view kTimeLetters = u"hHmst";

bool is_picture_letter(char16_t c) {
    return kDateLetters.find(c) != std::u16string_view::npos ||
           kTimeLetters.find(c) != std::u16string_view::npos;
}

bool is_bidi_mark(char16_t c) {
    return c == u'\u200E' || c == u'\u200F' || c == u'\u061C';
}

std::u16string digits(int value, int width) {
    std::u16string s;
    do {
        s.insert(s.begin(), static_cast<char16_t>(u'0' + value % 10));
        value /= 10;
    } while (value > 0);
    while (static_cast<int>(s.size()) < width)
        s.insert(s.begin(), u'0');
    return s;
}

std::u16string from_icu(const icu::UnicodeString &s) {
    return std::u16string(s.getBuffer(), static_cast<std::size_t>(s.length()));
}

// Day of the week of a Gregorian date, 0 = Sunday.
int weekday(int y, int m, int d) {
    static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (m < 3) y -= 1;
    return (y + y / 4 - y / 100 + y / 400 + offsets[m - 1] + d) % 7;
}

// The locale's names, fetched once per formatting.
struct Names {
    std::unique_ptr<icu::DateFormatSymbols> symbols;
    explicit Names(const icu::Locale &locale) {
        UErrorCode status = U_ZERO_ERROR;
        symbols.reset(new icu::DateFormatSymbols(locale, status));
        if (U_FAILURE(status)) symbols.reset();
    }
    std::u16string month(int m, bool wide, bool genitive) const {
        if (!symbols) return digits(m, 1);
        int32_t n = 0;
        const icu::UnicodeString *names = symbols->getMonths(
            n, genitive ? icu::DateFormatSymbols::FORMAT : icu::DateFormatSymbols::STANDALONE,
            wide ? icu::DateFormatSymbols::WIDE : icu::DateFormatSymbols::ABBREVIATED);
        return m - 1 < n ? from_icu(names[m - 1]) : digits(m, 1);
    }
    std::u16string day(int wd, bool wide) const {
        if (!symbols) return u"";
        int32_t n = 0;
        const icu::UnicodeString *names = symbols->getWeekdays(
            n, icu::DateFormatSymbols::FORMAT,
            wide ? icu::DateFormatSymbols::WIDE : icu::DateFormatSymbols::ABBREVIATED);
        return wd + 1 < n ? from_icu(names[wd + 1]) : u"";  // [1] is Sunday
    }
    std::u16string marker(bool pm) const {
        if (!symbols) return pm ? u"PM" : u"AM";
        int32_t n = 0;
        const icu::UnicodeString *m = symbols->getAmPmStrings(n);
        return (pm ? 1 : 0) < n ? from_icu(m[pm ? 1 : 0]) : u"";
    }
    std::u16string era(int year) const {
        if (!symbols) return u"";
        int32_t n = 0;
        const icu::UnicodeString *eras = symbols->getEras(n);
        int index = year > 0 ? 1 : 0;
        return index < n ? from_icu(eras[index]) : u"";
    }
};

bool has_day_number(const std::vector<PictureToken> &tokens) {
    return std::any_of(tokens.begin(), tokens.end(),
                       [](const PictureToken &t) { return t.letter == u'd' && t.count <= 2; });
}

std::u16string date_field(const PictureToken &t, const SYSTEMTIME &st, const Names &names,
                          bool genitive) {
    switch (t.letter) {
        case u'd':
            if (t.count <= 2) return digits(st.wDay, t.count);
            return names.day(weekday(st.wYear, st.wMonth, st.wDay), t.count >= 4);
        case u'M':
            if (t.count <= 2) return digits(st.wMonth, t.count);
            return names.month(st.wMonth, t.count >= 4, genitive && t.count >= 4);
        case u'y':
            if (t.count <= 2) return digits(st.wYear % 100, t.count == 1 ? 1 : 2);
            return digits(st.wYear, 1);
        default:
            return names.era(st.wYear);
    }
}

std::u16string time_field(const PictureToken &t, const SYSTEMTIME &st, const Names &names) {
    int width = t.count >= 2 ? 2 : 1;
    switch (t.letter) {
        case u'h':
            return digits(st.wHour % 12 == 0 ? 12 : st.wHour % 12, width);
        case u'H':
            return digits(st.wHour, width);
        case u'm':
            return digits(st.wMinute, width);
        case u's':
            return digits(st.wSecond, width);
        default: {
            std::u16string m = names.marker(st.wHour >= 12);
            return t.count == 1 ? m.substr(0, 1) : m;
        }
    }
}

}  // namespace

std::vector<PictureToken> parse_picture(std::u16string_view p) {
    std::vector<PictureToken> tokens;
    auto literal = [&tokens]() -> std::u16string & {
        if (tokens.empty() || tokens.back().letter != 0) tokens.push_back({});
        return tokens.back().text;
    };
    std::size_t i = 0;
    while (i < p.size()) {
        char16_t c = p[i];
        if (c == u'\'') {
            ++i;
            while (i < p.size()) {
                if (p[i] == u'\'') {
                    if (i + 1 < p.size() && p[i + 1] == u'\'') {
                        literal() += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                literal() += p[i++];
            }
            continue;
        }
        if (!is_picture_letter(c)) {
            literal() += c;
            ++i;
            continue;
        }
        PictureToken t;
        t.letter = c;
        while (i < p.size() && p[i] == c) {
            ++t.count;
            ++i;
        }
        tokens.push_back(t);
    }
    return tokens;
}

std::u16string picture_separator(std::u16string_view picture, std::u16string_view letters) {
    std::vector<PictureToken> tokens = parse_picture(picture);
    bool seen_field = false;
    for (const PictureToken &t : tokens) {
        bool wanted = t.letter != 0 && letters.find(t.letter) != std::u16string_view::npos;
        if (wanted && seen_field) break;
        if (wanted) seen_field = true;
        if (t.letter == 0 && seen_field) {
            std::u16string sep;
            for (char16_t c : t.text)
                if (!is_bidi_mark(c)) sep += c;
            return sep.substr(0, 3);
        }
    }
    return u"";
}

int picture_date_order(std::u16string_view picture) {
    std::u16string order;
    for (const PictureToken &t : parse_picture(picture)) {
        char16_t c = t.letter == u'M' && t.count > 2 ? u'M' : t.letter;
        if ((c == u'd' && t.count <= 2) || c == u'M' || c == u'y')
            if (order.find(c) == std::u16string::npos) order += c;
    }
    if (order.rfind(u"dM", 0) == 0) return 1;
    if (order.rfind(u"y", 0) == 0) return 2;
    return 0;
}

int picture_field_count(std::u16string_view picture, std::u16string_view letters) {
    for (const PictureToken &t : parse_picture(picture))
        if (t.letter != 0 && letters.find(t.letter) != std::u16string_view::npos) return t.count;
    return 0;
}

std::u16string format_picture(std::u16string_view picture, const SYSTEMTIME &st,
                              const icu::Locale &locale, PictureKind kind) {
    std::vector<PictureToken> tokens = parse_picture(picture);
    Names names(locale);
    bool genitive = has_day_number(tokens);
    std::u16string out;
    for (const PictureToken &t : tokens) {
        bool is_date = t.letter != 0 && kDateLetters.find(t.letter) != std::u16string_view::npos;
        bool is_time = t.letter != 0 && !is_date;
        if (kind == PictureKind::Date && is_date)
            out += date_field(t, st, names, genitive);
        else if (kind == PictureKind::Time && is_time)
            out += time_field(t, st, names);
        else if (t.letter != 0)
            out += std::u16string(static_cast<std::size_t>(t.count), t.letter);
        else
            out += t.text;
    }
    return out;
}

std::u16string apply_time_flags(std::u16string_view picture, DWORD flags) {
    std::vector<PictureToken> tokens = parse_picture(picture);
    // Removes the fields of a letter with the separator that joined each to
    // the field before it (or, for a first field, to the one after it).
    auto drop = [&tokens](char16_t letter) {
        std::size_t i = 0;
        while (i < tokens.size()) {
            if (tokens[i].letter != letter) {
                ++i;
                continue;
            }
            tokens.erase(tokens.begin() + static_cast<long>(i));
            if (i > 0 && tokens[i - 1].letter == 0) {
                tokens.erase(tokens.begin() + static_cast<long>(i - 1));
                --i;
            } else if (i < tokens.size() && tokens[i].letter == 0) {
                tokens.erase(tokens.begin() + static_cast<long>(i));
            }
        }
    };
    if (flags & (TIME_NOSECONDS | TIME_NOMINUTESORSECONDS)) drop(u's');
    if (flags & TIME_NOMINUTESORSECONDS) drop(u'm');
    if (flags & TIME_NOTIMEMARKER) drop(u't');
    std::u16string out;
    for (const PictureToken &t : tokens) {
        if (t.letter == 0) {
            std::u16string quoted = u"'";
            for (char16_t c : t.text)
                quoted += c == u'\'' ? std::u16string(u"''") : std::u16string(1, c);
            out += quoted + u"'";
            continue;
        }
        char16_t letter = (flags & TIME_FORCE24HOURFORMAT) && t.letter == u'h' ? u'H' : t.letter;
        out += std::u16string(static_cast<std::size_t>(t.count), letter);
    }
    return out;
}

}  // namespace mbkit::win::posix
