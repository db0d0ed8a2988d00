// u8strftime: wcsftime on the UTF-16 format into 512 units, the result
// back as UTF-8 (at most 1024 bytes), copied whole when it fits the
// caller's buffer, else cut in front of the first character that would not
// fit. The cut follows UTF-8 characters (a base and its combining marks)
// whatever the native codeset is.
#include <cerrno>
#include <cstring>

#include "codeset/registry.h"
#include "frame/state.h"
#include "frame/winsvc.h"
#include "mbkit/osruntime.h"
#include "osbridge/utf16_text.h"
#include "osbridge/wide_string_holder.h"

using namespace mbkit;

namespace {

constexpr std::size_t kWideRoom = 512;
constexpr int kUtf8Room = 1024;

// The formatted time as UTF-8 with its terminator; the bytes produced
// including the terminator, or 0 when the text did not fit.
int format_utf8(const char *format, const struct tm *time, char (&utf8)[kUtf8Room]) {
    WCHAR wide[kWideRoom];
    std::size_t units;
    {
        osbridge::WideStringHolder wide_format;
        units = win::wcsftime(wide, kWideRoom, wide_format.convert(format).text(), time);
    }
    if (units >= kWideRoom) units = 0;
    wide[units] = 0;
    return osbridge::utf16ToUtf8(wide, utf8, kUtf8Room);
}

}  // namespace

extern "C" MBKIT_API size_t u8strftime(char *buffer, size_t size, const char *format,
                                       const struct tm *time) {
    if (!frame::utf8_mode()) return win::strftime(buffer, size, format, time);
    if (format == nullptr || time == nullptr || (buffer == nullptr && size != 0)) {
        if (buffer != nullptr && size != 0) buffer[0] = '\0';
        errno = EINVAL;
        return 0;
    }
    char utf8[kUtf8Room];
    const int produced = format_utf8(format, time, utf8);
    if (size == 0) return 0;
    if (produced == 0) {
        buffer[0] = '\0';
        return 0;
    }
    const auto n = static_cast<size_t>(produced);
    if (n <= size) {
        std::memcpy(buffer, utf8, n);
        return n - 1;
    }
    // mbstrncpylen's cut in codeset 65.
    const size_t keep =
        codeset::step(*codeset::find_descriptor(65), utf8, size - 1, codeset::kNoBound).bytes;
    std::memcpy(buffer, utf8, keep);
    buffer[keep] = '\0';
    return 0;
}
