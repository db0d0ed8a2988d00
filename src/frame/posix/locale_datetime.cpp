// GetDateFormat and GetTimeFormat on POSIX: Windows pictures (given, or the
// locale's from ICU) applied to a SYSTEMTIME, or to now when it is null.
#include <time.h>

#include <optional>
#include <string>

#include "frame/posix/locale_picture.h"
#include "frame/posix/locale_result.h"
#include "frame/posix/locale_source.h"
#include "frame/posix/narrow_text.h"
#include "frame/posix/posix_layer.h"

namespace mbkit::win::posix {

namespace {

// Builds the local time from a single clock reading, so the seconds and milliseconds belong to the
// same instant.
SYSTEMTIME now_local() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    struct tm t {};
    localtime_r(&ts.tv_sec, &t);
    SYSTEMTIME st{};
    // struct tm counts years from 1900 and months from 0, so 124 and 2 become 2024 and 3. The
    // weekday needs no shift, since both structures use 0 for Sunday.
    st.wYear = static_cast<WORD>(t.tm_year + 1900);
    st.wMonth = static_cast<WORD>(t.tm_mon + 1);
    st.wDayOfWeek = static_cast<WORD>(t.tm_wday);
    st.wDay = static_cast<WORD>(t.tm_mday);
    st.wHour = static_cast<WORD>(t.tm_hour);
    st.wMinute = static_cast<WORD>(t.tm_min);
    st.wSecond = static_cast<WORD>(t.tm_sec);
    // Whole milliseconds, cut rather than rounded: 987654321 ns gives 987.
    st.wMilliseconds = static_cast<WORD>(ts.tv_nsec / 1000000);
    return st;
}

bool valid_date(const SYSTEMTIME &t) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month has to be checked before it is used as an index into days below. The weekday is
    // not examined.
    if (t.wYear < 1601 || t.wYear > 30827 || t.wMonth < 1 || t.wMonth > 12 || t.wDay < 1)
        return false;
    int y = t.wYear;
    // Century years are leap only when divisible by 400: 2000 allows February 29, 1900 stops at
    // 28.
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return t.wDay <= days[t.wMonth - 1] + (t.wMonth == 2 && leap ? 1 : 0);
}

bool valid_time(const SYSTEMTIME &t) {
    return t.wHour < 24 && t.wMinute < 60 && t.wSecond < 60 && t.wMilliseconds < 1000;
}

// The formatted date or time, or nothing with the last error set.
std::optional<std::u16string> formatted(LCID lcid, DWORD flags, const SYSTEMTIME *when,
                                        const std::optional<std::u16string> &format,
                                        PictureKind kind) {
    std::optional<icu::Locale> locale = locale_of_lcid(lcid);
    if (!locale) {
        win::SetLastError(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    // The caller's time is copied and used as given, with no time zone conversion.
    SYSTEMTIME t = when != nullptr ? *when : now_local();
    // Only the half that will be formatted is checked, so a date call accepts a SYSTEMTIME whose
    // hour is out of range, and a time call one whose month is 0.
    if (kind == PictureKind::Date ? !valid_date(t) : !valid_time(t)) {
        win::SetLastError(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    std::u16string picture;
    if (kind == PictureKind::Date) {
        constexpr DWORD kStyles = DATE_SHORTDATE | DATE_LONGDATE | DATE_YEARMONTH;
        // A style flag chooses one of the locale's pictures, so it contradicts a format supplied
        // by the caller; short and long together contradict each other.
        if ((format && (flags & kStyles)) || (flags & DATE_SHORTDATE && flags & DATE_LONGDATE)) {
            win::SetLastError(ERROR_INVALID_FLAGS);
            return std::nullopt;
        }
        // A given format wins, even an empty one. With no format and no style flag, the short date
        // is used.
        picture = format                     ? *format
                  : (flags & DATE_LONGDATE)  ? long_date_picture(*locale)
                  : (flags & DATE_YEARMONTH) ? std::u16string(u"MMMM yyyy")
                                             : short_date_picture(*locale);
    } else {
        // The flags act on the caller's format as well as on the locale's picture, whereas the
        // date branch rejects its style flags beside a format.
        picture = apply_time_flags(format ? *format : time_picture(*locale), flags);
    }
    return format_picture(picture, t, *locale, kind);
}

// Shared body of the four entry points. Unit is the output character type, and store writes the
// text into the caller's buffer and supplies the return value; 0 means failure with the last error
// set. Memory running out while formatting or storing becomes ERROR_OUTOFMEMORY instead of an
// exception reaching the caller.
template <typename Unit, typename Store>
int run(LCID lcid, DWORD flags, const SYSTEMTIME *when, const std::optional<std::u16string> &format,
        Unit *out, int count, PictureKind kind, Store store) {
    try {
        std::optional<std::u16string> text = formatted(lcid, flags, when, format, kind);
        return text ? store(*text, out, count) : 0;
    } catch (const std::bad_alloc &) {
        win::SetLastError(ERROR_OUTOFMEMORY);
        return 0;
    }
}

// Keeps "no format" apart from an empty one: null gives nothing, which makes formatted take the
// locale's picture, while an empty string stays a picture with no fields.
std::optional<std::u16string> wide_format(LPCWSTR format) {
    if (format == nullptr) return std::nullopt;
    return std::u16string(format);
}

}  // namespace

int GetDateFormatW(LCID lcid, DWORD flags, const SYSTEMTIME *date, LPCWSTR format, LPWSTR out,
                   int count) {
    return run(lcid, flags, date, wide_format(format), out, count, PictureKind::Date,
               store_wide_result);
}

// The narrow form widens its format first and then takes the same path as the wide one; only the
// store function differs.
int GetDateFormatA(LCID lcid, DWORD flags, const SYSTEMTIME *date, LPCSTR format, LPSTR out,
                   int count) {
    return run(lcid, flags, date, acp_to_wide(format), out, count, PictureKind::Date,
               store_narrow_result);
}

// Passing PictureKind::Time means the date fields are not validated, so a caller may fill in only
// the time.
int GetTimeFormatW(LCID lcid, DWORD flags, const SYSTEMTIME *time, LPCWSTR format, LPWSTR out,
                   int count) {
    return run(lcid, flags, time, wide_format(format), out, count, PictureKind::Time,
               store_wide_result);
}

int GetTimeFormatA(LCID lcid, DWORD flags, const SYSTEMTIME *time, LPCSTR format, LPSTR out,
                   int count) {
    return run(lcid, flags, time, acp_to_wide(format), out, count, PictureKind::Time,
               store_narrow_result);
}

}  // namespace mbkit::win::posix
