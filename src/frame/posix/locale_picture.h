// Windows date and time pictures: their tokens, what they say about a
// locale (field order, leading zeros, separators), and formatting a
// SYSTEMTIME with them.
#pragma once

#include <unicode/locid.h>

#include <string>
#include <string_view>
#include <vector>

#include "mbkit/wintypes.h"

namespace mbkit::win::posix {

// A field (a run of one picture letter: d M y g h H m s t) or literal text
// (quotes removed).
struct PictureToken {
    char16_t letter = 0;  // 0 for literal text
    int count = 0;
    std::u16string text;
};

std::vector<PictureToken> parse_picture(std::u16string_view picture);

// The first run of literal text between two fields of the given letters,
// bidi marks removed, at most 3 characters ("/" for M/d/yy).
std::u16string picture_separator(std::u16string_view picture, std::u16string_view letters);

// LOCALE_IDATE of a short date picture: 0 month-day-year, 1 day-month-year,
// 2 year-month-day.
int picture_date_order(std::u16string_view picture);

// The count of the first field of one of these letters (0 when none).
int picture_field_count(std::u16string_view picture, std::u16string_view letters);

enum class PictureKind { Date, Time };

// The picture applied to t in locale: only the fields of its kind are
// replaced (date: d M y g; time: h H m s t), everything else is literal.
std::u16string format_picture(std::u16string_view picture, const SYSTEMTIME &t,
                              const icu::Locale &locale, PictureKind kind);

// The time picture changed by TIME_NOSECONDS, TIME_NOMINUTESORSECONDS,
// TIME_NOTIMEMARKER and TIME_FORCE24HOURFORMAT.
std::u16string apply_time_flags(std::u16string_view picture, DWORD flags);

}  // namespace mbkit::win::posix
