// MultiByteToWideChar / WideCharToMultiByte with the results Windows gives.
//
// Code page 65001: U+FFFD for each ill-formed sequence (or failure with
// ERROR_NO_UNICODE_TRANSLATION when the caller asks for strictness).
// CP_ACP and CP_THREAD_ACP are GetACP(); the Windows code pages of
// code_pages.h convert through ICU. Every page: the needed size when the
// output size is 0, and 0 with ERROR_INSUFFICIENT_BUFFER when the output
// does not fit. A length of -1 means "through the NUL".
#include <unicode/ustring.h>

#include <cstring>

#include "frame/posix/code_pages.h"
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

template <typename Src, typename Dst>
bool bad_arguments(const Src *src, int src_len, const Dst *dst, int dst_len) {
    return src == nullptr || src_len == 0 || src_len < -1 || dst_len < 0 ||
           (dst_len > 0 && dst == nullptr);
}

// CP_ACP and CP_THREAD_ACP name the ANSI code page.
UINT resolve(UINT codepage) {
    return codepage == CP_ACP || codepage == CP_THREAD_ACP ? win::GetACP() : codepage;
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
    codepage = resolve(codepage);
    const CodePage *page = codepage == CP_UTF8 ? nullptr : find_code_page(codepage);
    if ((codepage != CP_UTF8 && page == nullptr) || bad_arguments(src, src_len, dst, dst_len))
        return fail(ERROR_INVALID_PARAMETER);
    if (src_len == -1) src_len = length_with_terminator(src);
    bool strict = (flags & kMbErrInvalidChars) != 0;
    auto *out = reinterpret_cast<UChar *>(dst);
    if (page != nullptr) {
        PageResult r = code_page_to_utf16(*page, src, src_len, out, dst_len);
        return finish(r.err, r.needed, r.substitutions, strict, dst_len);
    }
    UErrorCode err = U_ZERO_ERROR;
    int32_t needed = 0, subs = 0;
    u_strFromUTF8WithSub(out, dst_len, &needed, src, src_len, 0xFFFD, &subs, &err);
    return finish(err, needed, subs, strict, dst_len);
}

int WideCharToMultiByte(UINT codepage, DWORD flags, const WCHAR *src, int src_len, char *dst,
                        int dst_len, const char *default_char, BOOL *used_default) {
    if (used_default != nullptr) *used_default = FALSE;
    codepage = resolve(codepage);
    const CodePage *page = codepage == CP_UTF8 ? nullptr : find_code_page(codepage);
    if ((codepage != CP_UTF8 && page == nullptr) || bad_arguments(src, src_len, dst, dst_len))
        return fail(ERROR_INVALID_PARAMETER);
    // Strictness is a UTF-8 flag only, as on Windows.
    if (page != nullptr && (flags & kWcErrInvalidChars) != 0) return fail(ERROR_INVALID_FLAGS);
    if (src_len == -1) src_len = length_with_terminator(src);
    const auto *in = reinterpret_cast<const UChar *>(src);
    if (page != nullptr) {
        PageResult r = utf16_to_code_page(*page, in, src_len, dst, dst_len, default_char);
        if (used_default != nullptr && r.substitutions > 0) *used_default = TRUE;
        return finish(r.err, r.needed, 0, false, dst_len);
    }
    UErrorCode err = U_ZERO_ERROR;
    int32_t needed = 0, subs = 0;
    u_strToUTF8WithSub(dst, dst_len, &needed, in, src_len, 0xFFFD, &subs, &err);
    return finish(err, needed, subs, (flags & kWcErrInvalidChars) != 0, dst_len);
}

}  // namespace mbkit::win::posix
