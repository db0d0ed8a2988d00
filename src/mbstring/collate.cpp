// Collating comparison in the native codeset: the runtime's strcoll for the
// codesets without UTF-8 handling; ICU collation over the UTF-8 bytes
// otherwise, with the process collator or with one opened for the call.
#include <unicode/localpointer.h>
#include <unicode/ucol.h>
#include <unicode/uiter.h>

#include <cstring>

#include "codeset/native.h"
#include "mbkit/mbstring.h"
#include "mbstring/compare_internal.h"

namespace mbkit::mbstring {

namespace {

int collate_utf8(const UCollator *collator, const char *a, const char *b) {
    UCharIterator ia, ib;
    uiter_setUTF8(&ia, a, -1);
    uiter_setUTF8(&ib, b, -1);
    UErrorCode status = U_ZERO_ERROR;
    return ucol_strcollIter(collator, &ia, &ib, &status);
}

// A collator of ICU's default locale for this call only; 0 when none opens.
int collate_utf8_fresh(const char *a, const char *b) {
    UErrorCode status = U_ZERO_ERROR;
    icu::LocalUCollatorPointer collator(ucol_open(nullptr, &status));
    if (U_FAILURE(status) || collator.isNull()) return 0;
    return collate_utf8(collator.getAlias(), a, b);
}

}  // namespace

}  // namespace mbkit::mbstring

using namespace mbkit;

extern "C" MBKIT_API int mbstrcoll(const char *a, const char *b) {
    const auto &d = mbstring::guarded_native();
    if (a == nullptr || b == nullptr) return 0;
    if (!mbstring::is_utf8(d)) return std::strcoll(a, b);
    // The process collator exists only when the lazy initialisation chose the
    // native codeset; a codeset set before that collates with a fresh one.
    if (codeset::g_native.collator != nullptr)
        return mbstring::collate_utf8(codeset::g_native.collator, a, b);
    return mbstring::collate_utf8_fresh(a, b);
}

extern "C" MBKIT_API int mbstrcollfresh(const char *a, const char *b) {
    const auto &d = mbstring::guarded_native();
    if (a == nullptr || b == nullptr) return 0;
    if (!mbstring::is_utf8(d)) return std::strcoll(a, b);
    return mbstring::collate_utf8_fresh(a, b);
}
