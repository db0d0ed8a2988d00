// GetLocaleInfo on POSIX, from ICU's data for the LCID's locale: names of
// days and months (standalone forms, Monday first), designators,
// separators, the date and time pictures and what follows from them,
// number symbols, language and country names, the ANSI code page.
#include <unicode/dcfmtsym.h>
#include <unicode/dtfmtsym.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "frame/posix/locale_picture.h"
#include "frame/posix/locale_result.h"
#include "frame/posix/locale_source.h"
#include "frame/posix/posix_layer.h"

namespace mbkit::win::posix {

namespace {

// A locale value: its text, and its number for the numeric items.
struct LocaleValue {
    // Set for each item, including numeric ones, so a numeric item can be returned as text or as a
    // DWORD.
    std::u16string text;
    // Empty for items that are only text; store_number refuses those.
    std::optional<DWORD> number;
};

// Copies by length because ICU's buffer need not end in a NUL. The copy also lets the text outlive
// the symbols object it came from.
std::u16string from_icu(const icu::UnicodeString &s) {
    return std::u16string(s.getBuffer(), static_cast<std::size_t>(s.length()));
}

// Widens char by char, which is right only for ASCII input such as digits and ISO codes.
std::u16string ascii(const std::string &s) {
    return std::u16string(s.begin(), s.end());
}

// Fills both forms from one number: 1252 gives the text "1252" and the value 1252.
LocaleValue numeric(DWORD n) {
    return {ascii(std::to_string(n)), n};
}

// Turns the item's distance from the first constant of its group into an array index, so it
// depends on the constants in each group being consecutive. An item outside the day and month
// ranges is taken for an AM/PM marker, so locale_value must pass only those kinds.
std::optional<LocaleValue> name_item(const icu::Locale &locale, LCTYPE type) {
    UErrorCode status = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols(locale, status);
    if (U_FAILURE(status)) return std::nullopt;
    int32_t n = 0;
    using S = icu::DateFormatSymbols;
    if (type >= LOCALE_SDAYNAME1 && type <= LOCALE_SABBREVDAYNAME7) {
        bool wide = type <= LOCALE_SDAYNAME7;
        int index = static_cast<int>(type - (wide ? LOCALE_SDAYNAME1 : LOCALE_SABBREVDAYNAME1));
        const icu::UnicodeString *days =
            symbols.getWeekdays(n, S::STANDALONE, wide ? S::WIDE : S::ABBREVIATED);
        // The items start at Monday, ICU's array at Sunday with slot 0 unused. Monday, index 0,
        // reads slot 2; Saturday, index 5, reads slot 7; Sunday, index 6, wraps to slot 1.
        int icu_index = index == 6 ? 1 : index + 2;  // ICU: 1 Sunday, 2 Monday, ...
        // ICU sets n to the array's length, so this keeps the read within bounds.
        if (icu_index >= n) return std::nullopt;
        return LocaleValue{from_icu(days[icu_index]), std::nullopt};
    }
    if (type >= LOCALE_SMONTHNAME1 && type <= LOCALE_SABBREVMONTHNAME12) {
        bool wide = type <= LOCALE_SMONTHNAME12;
        int index = static_cast<int>(type - (wide ? LOCALE_SMONTHNAME1 : LOCALE_SABBREVMONTHNAME1));
        const icu::UnicodeString *months =
            symbols.getMonths(n, S::STANDALONE, wide ? S::WIDE : S::ABBREVIATED);
        if (index >= n) return std::nullopt;
        return LocaleValue{from_icu(months[index]), std::nullopt};
    }
    const icu::UnicodeString *markers = symbols.getAmPmStrings(n);
    // ICU orders the markers AM, then PM; LOCALE_S1159 is the morning one.
    int index = type == LOCALE_S1159 ? 0 : 1;
    if (index >= n) return std::nullopt;
    return LocaleValue{from_icu(markers[index]), std::nullopt};
}

// Separators, order and leading-zero items are worked out from the same pictures that
// LOCALE_SSHORTDATE and LOCALE_STIMEFORMAT return, so the answers agree with each other.
std::optional<LocaleValue> picture_item(const icu::Locale &locale, LCTYPE type) {
    std::u16string date = short_date_picture(locale);
    std::u16string time = time_picture(locale);
    switch (type) {
        case LOCALE_SSHORTDATE:
            return LocaleValue{date, std::nullopt};
        case LOCALE_SLONGDATE:
            return LocaleValue{long_date_picture(locale), std::nullopt};
        case LOCALE_STIMEFORMAT:
            return LocaleValue{time, std::nullopt};
        case LOCALE_SDATE:
            return LocaleValue{picture_separator(date, u"dMy"), std::nullopt};
        case LOCALE_STIME:
            return LocaleValue{picture_separator(time, u"hHms"), std::nullopt};
        case LOCALE_IDATE:
            return numeric(static_cast<DWORD>(picture_date_order(date)));
        case LOCALE_ICENTURY:
            // A year field of four letters, "yyyy", reports 1 for a full century; "yy" reports 0.
            return numeric(picture_field_count(date, u"y") >= 4 ? 1 : 0);
        case LOCALE_IDAYLZERO:
            // Exactly two, because "d" has no leading zero, and "ddd" or longer is a day name and
            // not a number.
            return numeric(picture_field_count(date, u"d") == 2 ? 1 : 0);
        case LOCALE_ITIME:
            // In a Windows picture 'H' is the 24-hour clock and 'h' the 12-hour one, so the search
            // is for the capital alone.
            return numeric(picture_field_count(time, u"H") > 0 ? 1 : 0);
        default:
            // Either clock counts here: "HH" or "hh" gives 1, a single letter 0. The default
            // branch relies on locale_value sending no other items.
            return numeric(picture_field_count(time, u"hH") == 2 ? 1 : 0);  // ITLZERO
    }
}

std::optional<LocaleValue> number_symbol(const icu::Locale &locale, LCTYPE type) {
    UErrorCode status = U_ZERO_ERROR;
    icu::DecimalFormatSymbols symbols(locale, status);
    if (U_FAILURE(status)) return std::nullopt;
    // Anything but LOCALE_SDECIMAL is read as the thousands separator; locale_value sends only
    // these two.
    auto which = type == LOCALE_SDECIMAL ? icu::DecimalFormatSymbols::kDecimalSeparatorSymbol
                                         : icu::DecimalFormatSymbols::kGroupingSeparatorSymbol;
    return LocaleValue{from_icu(symbols.getSymbol(which)), std::nullopt};
}

std::optional<LocaleValue> naming_item(const icu::Locale &locale, LCID lcid, LCTYPE type) {
    // Scratch space that getDisplayLanguage fills and returns by reference, which is why from_icu
    // copies it before the function ends.
    icu::UnicodeString s;
    switch (type) {
        case LOCALE_SENGLANGUAGE:
            return LocaleValue{from_icu(locale.getDisplayLanguage(icu::Locale::getEnglish(), s)),
                               std::nullopt};
        case LOCALE_SNATIVELANGNAME:
            return LocaleValue{from_icu(locale.getDisplayLanguage(locale, s)), std::nullopt};
        case LOCALE_SISO639LANGNAME:
            return LocaleValue{ascii(locale.getLanguage()), std::nullopt};
        case LOCALE_SISO3166CTRYNAME:
            return LocaleValue{ascii(locale.getCountry()), std::nullopt};
        case LOCALE_IDEFAULTANSICODEPAGE:
            // Comes from the language of the LCID asked about, not from GetACP, so the process's
            // own code page setting plays no part.
            return numeric(page_from_language(language_of_lcid(lcid)));
        default: {  // LOCALE_ILANGUAGE: four hexadecimal digits
            char hex[8];
            LANGID lang = language_of_lcid(lcid);
            // A LANGID has 16 bits, so four digits and the NUL fit in hex. Japanese, 0x0411, gives
            // the text "0411" and the number 1041.
            std::snprintf(hex, sizeof hex, "%04x", lang);
            return LocaleValue{ascii(hex), lang};
        }
    }
}

// The value of an item, or nothing with the last error set.
std::optional<LocaleValue> locale_value(LCID lcid, LCTYPE type) {
    std::optional<icu::Locale> locale = locale_of_lcid(lcid);
    if (!locale) {
        win::SetLastError(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    std::optional<LocaleValue> v;
    // One range test covers full and short day and month names, since their constants run on
    // without a gap; name_item tells them apart.
    if ((type >= LOCALE_SDAYNAME1 && type <= LOCALE_SABBREVMONTHNAME12) || type == LOCALE_S1159 ||
        type == LOCALE_S2359) {
        v = name_item(*locale, type);
    } else if (type == LOCALE_SSHORTDATE || type == LOCALE_SLONGDATE ||
               type == LOCALE_STIMEFORMAT || type == LOCALE_SDATE || type == LOCALE_STIME ||
               type == LOCALE_IDATE || type == LOCALE_ICENTURY || type == LOCALE_IDAYLZERO ||
               type == LOCALE_ITIME || type == LOCALE_ITLZERO) {
        v = picture_item(*locale, type);
    } else if (type == LOCALE_SDECIMAL || type == LOCALE_STHOUSAND) {
        v = number_symbol(*locale, type);
    } else if (type == LOCALE_SENGLANGUAGE || type == LOCALE_SNATIVELANGNAME ||
               type == LOCALE_SISO639LANGNAME || type == LOCALE_SISO3166CTRYNAME ||
               type == LOCALE_IDEFAULTANSICODEPAGE || type == LOCALE_ILANGUAGE) {
        v = naming_item(*locale, lcid, type);
    } else {
        // An unknown item is reported as bad flags, while a known item whose data can't be had is
        // reported below as a bad parameter.
        win::SetLastError(ERROR_INVALID_FLAGS);
        return std::nullopt;
    }
    if (!v) win::SetLastError(ERROR_INVALID_PARAMETER);
    return v;
}

// Bits that alter how an item is returned, not which item it is. They are masked off before the
// lookup, as locale_value compares whole item values.
constexpr LCTYPE kModifiers = LOCALE_NOUSEROVERRIDE | LOCALE_USE_CP_ACP | LOCALE_RETURN_NUMBER;

// LOCALE_RETURN_NUMBER: the value as a DWORD in the buffer, whose count is
// in units of the form (2 wide units, 4 narrow bytes).
template <typename Unit>
int store_number(const LocaleValue &v, Unit *buffer, int count) {
    constexpr int kUnits = static_cast<int>(sizeof(DWORD) / sizeof(Unit));
    // Asking for a text item, such as a day name, as a number is a flag error.
    if (!v.number) {
        win::SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    // A count of 0 asks for the needed size, so it is answered before the buffer is checked and
    // the buffer may be null.
    if (count == 0) return kUnits;
    if (buffer == nullptr || count < kUnits) {
        // A negative count or null buffer is a bad parameter; a count that is merely too small,
        // such as 1 in the wide form, is an insufficient buffer.
        win::SetLastError(count < 0 || buffer == nullptr ? ERROR_INVALID_PARAMETER
                                                         : ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    DWORD n = *v.number;
    // Copied as bytes because a character buffer need not be aligned for a DWORD.
    std::memcpy(buffer, &n, sizeof n);
    return kUnits;
}

// Looks the item up before examining the buffer, so a bad LCID or item is reported first.
// store_text then writes the text in the caller's character type and supplies the return value,
// and memory running out becomes a last error and 0.
template <typename Unit, typename Store>
int get_locale_info(LCID lcid, LCTYPE type, Unit *buffer, int count, Store store_text) {
    try {
        std::optional<LocaleValue> v = locale_value(lcid, type & ~kModifiers);
        if (!v) return 0;
        if (type & LOCALE_RETURN_NUMBER) return store_number(*v, buffer, count);
        return store_text(v->text, buffer, count);
    } catch (const std::bad_alloc &) {
        win::SetLastError(ERROR_OUTOFMEMORY);
        return 0;
    }
}

}  // namespace

int GetLocaleInfoW(LCID lcid, LCTYPE type, LPWSTR buffer, int count) {
    return get_locale_info(lcid, type, buffer, count, store_wide_result);
}

// Differs from the wide form only in its store function and unit size, so a number takes a count
// of 4 here and 2 there.
int GetLocaleInfoA(LCID lcid, LCTYPE type, LPSTR buffer, int count) {
    return get_locale_info(lcid, type, buffer, count, store_narrow_result);
}

}  // namespace mbkit::win::posix
