// MultiByteToWideChar / WideCharToMultiByte for code page 65001 with the
// results Windows gives: U+FFFD for each ill-formed sequence (or failure with
// ERROR_NO_UNICODE_TRANSLATION when the caller asks for strictness), the
// needed size when the output size is 0, and 0 with ERROR_INSUFFICIENT_BUFFER
// when the output does not fit. A length of -1 means "through the NUL".
#include <unicode/ustring.h>

#include <cstring>

#include "frame/posix/posix_layer.h"

namespace mbkit::win::posix {

namespace {

constexpr DWORD kMbErrInvalidChars = 0x08;
constexpr DWORD kWcErrInvalidChars = 0x80;
constexpr DWORD kErrorNoUnicodeTranslation = 1113;

int fail(DWORD error) {
    SetLastError(error);
    return 0;
}

template <typename Unit>
int length_with_terminator(const Unit *s) {
    int n = 0;
    while (s[n] != 0)
        ++n;
    return n + 1;
}

// Shared tail: turn ICU's answer into the Windows result.
int finish(UErrorCode err, int32_t needed, int32_t subs, bool strict, int dst_len) {
    if (strict && subs > 0) return fail(kErrorNoUnicodeTranslation);
    if (dst_len == 0) {
        if (U_FAILURE(err) && err != U_BUFFER_OVERFLOW_ERROR) return fail(ERROR_INVALID_PARAMETER);
        return needed;
    }
    if (err == U_BUFFER_OVERFLOW_ERROR || needed > dst_len) return fail(ERROR_INSUFFICIENT_BUFFER);
    if (U_FAILURE(err)) return fail(ERROR_INVALID_PARAMETER);
    return needed;
}

}  // namespace

int MultiByteToWideChar(UINT codepage, DWORD flags, const char *src, int src_len, WCHAR *dst,
                        int dst_len) {
    if (codepage != CP_UTF8 || src == nullptr || src_len == 0 || src_len < -1 || dst_len < 0 ||
        (dst_len > 0 && dst == nullptr))
        return fail(ERROR_INVALID_PARAMETER);
    if (src_len == -1) src_len = length_with_terminator(src);
    UErrorCode err = U_ZERO_ERROR;
    int32_t needed = 0, subs = 0;
    u_strFromUTF8WithSub(reinterpret_cast<UChar *>(dst), dst_len, &needed, src, src_len, 0xFFFD,
                         &subs, &err);
    return finish(err, needed, subs, (flags & kMbErrInvalidChars) != 0, dst_len);
}

int WideCharToMultiByte(UINT codepage, DWORD flags, const WCHAR *src, int src_len, char *dst,
                        int dst_len, const char * /*default_char*/, BOOL *used_default) {
    if (used_default != nullptr) *used_default = FALSE;
    if (codepage != CP_UTF8 || src == nullptr || src_len == 0 || src_len < -1 || dst_len < 0 ||
        (dst_len > 0 && dst == nullptr))
        return fail(ERROR_INVALID_PARAMETER);
    if (src_len == -1) src_len = length_with_terminator(src);
    UErrorCode err = U_ZERO_ERROR;
    int32_t needed = 0, subs = 0;
    u_strToUTF8WithSub(dst, dst_len, &needed, reinterpret_cast<const UChar *>(src), src_len, 0xFFFD,
                       &subs, &err);
    return finish(err, needed, subs, (flags & kWcErrInvalidChars) != 0, dst_len);
}

}  // namespace mbkit::win::posix
