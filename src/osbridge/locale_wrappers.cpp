// Locale texts: items of the locale, formatted dates and times.
#include "osbridge/wrapper_common.h"

using namespace mbkit;
using osbridge::copy_or_null;
using osbridge::text_back;
using osbridge::WideBuffer;
using osbridge::WideStringHolder;

namespace {

constexpr LCTYPE kItemModifiers = LOCALE_NOUSEROVERRIDE | LOCALE_USE_CP_ACP;

// Items that are numbers or bit fields, not text: the narrow routine serves them.
bool is_numeric_item(LCTYPE type) {
    return (type & LOCALE_RETURN_NUMBER) != 0 || (type & ~kItemModifiers) == LOCALE_FONTSIGNATURE;
}

int locale_text(LCID locale, LCTYPE type, LPSTR buffer, int count);

// Count 0: the UTF-8 size of the text with its terminator, measured by
// converting it into a block of three bytes per unit.
int locale_text_size(LCID locale, LCTYPE type) {
    const int units = win::GetLocaleInfoW(locale, type, nullptr, 0);
    if (units <= 0) return 0;
    const std::size_t bytes = static_cast<std::size_t>(units) * 3 + 1;
    if (bytes > static_cast<std::size_t>(INT_MAX)) return osbridge::out_of_memory(0);
    auto *block = static_cast<char *>(win::heap_alloc(bytes));
    if (block == nullptr) return osbridge::out_of_memory(0);
    const int size = locale_text(locale, type, block, static_cast<int>(bytes));
    win::heap_free(block);
    return size;
}

int locale_text(LCID locale, LCTYPE type, LPSTR buffer, int count) {
    if (count == 0) return locale_text_size(locale, type);
    if (count < 0 || buffer == nullptr) {
        win::SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    buffer[0] = '\0';
    WideBuffer wide(static_cast<std::size_t>(count));
    if (wide.failed()) return osbridge::out_of_memory(0);
    if (win::GetLocaleInfoW(locale, type, wide.get(), count) <= 0) return 0;
    const int size = osbridge::utf16ToUtf8(wide.get(), buffer, count);
    if (size == 0) win::SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
}

}  // namespace

// The result counts UTF-8 bytes with the terminator.
extern "C" MBKIT_API int u8GetLocaleInfo(LCID locale, LCTYPE type, LPSTR buffer, int count) {
    if (!frame::utf8_mode() || is_numeric_item(type))
        return win::GetLocaleInfoA(locale, type, buffer, count);
    return locale_text(locale, type, buffer, count);
}

extern "C" MBKIT_API int u8GetTimeFormat(LCID locale, DWORD flags, const SYSTEMTIME *time,
                                         LPCSTR format, LPSTR buffer, int count) {
    if (!frame::utf8_mode()) return win::GetTimeFormatA(locale, flags, time, format, buffer, count);
    WideStringHolder wide_format;
    WideBuffer wide(count > 0 ? static_cast<std::size_t>(count) : 0, count > 0);
    if (wide.failed()) return osbridge::out_of_memory(0);
    const int units = win::GetTimeFormatW(locale, flags, time, copy_or_null(wide_format, format),
                                          wide.get(), count);
    if (count <= 0) return units;
    return text_back(wide.get(), buffer, count, units > 0) ? units : 0;
}

extern "C" MBKIT_API int u8GetDateFormat(LCID locale, DWORD flags, const SYSTEMTIME *date,
                                         LPCSTR format, LPSTR buffer, int count) {
    if (!frame::utf8_mode()) return win::GetDateFormatA(locale, flags, date, format, buffer, count);
    WideStringHolder wide_format;
    WideBuffer wide(count > 0 ? static_cast<std::size_t>(count) : 0, count > 0);
    if (wide.failed()) return osbridge::out_of_memory(0);
    const int units = win::GetDateFormatW(locale, flags, date, copy_or_null(wide_format, format),
                                          wide.get(), count);
    if (count <= 0) return units;
    return text_back(wide.get(), buffer, count, units > 0) ? units : 0;
}
