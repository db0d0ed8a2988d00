// Conversions between the Windows code pages and UTF-16 through ICU, with
// Windows' substitutions (see code_pages.h). Each thread keeps the
// converters it opened, one per page. The callbacks' contexts point into
// the current call only; between calls ICU calls them solely to reset or
// close, which they ignore.
#include "frame/posix/code_pages.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <algorithm>
#include <array>
#include <memory>

#include "frame/icu_converter.h"

namespace mbkit::win::posix {

namespace {

constexpr std::size_t kPageCount = std::size(kCodePages);

using ConverterPtr = icu_converters::Converter;

// The calling thread's converter for a page (opened on first use, without
// fallback mappings), or null when ICU cannot open it.
UConverter *converter_for(const CodePage &page) {
    thread_local std::array<ConverterPtr, kPageCount> converters;
    const CodePage *row = find_code_page(page.page);
    if (row == nullptr) return nullptr;
    ConverterPtr &slot = converters[static_cast<std::size_t>(row - kCodePages)];
    if (!slot) {
        UErrorCode err = U_ZERO_ERROR;
        slot.reset(ucnv_open(row->converter, &err));
        if (U_FAILURE(err)) slot.reset();
        if (slot) ucnv_setFallback(slot.get(), false);
    }
    return slot.get();
}

bool is_conversion_failure(UConverterCallbackReason reason) {
    return reason == UCNV_UNASSIGNED || reason == UCNV_ILLEGAL || reason == UCNV_IRREGULAR;
}

// Every sequence that does not form a character becomes one U+FFFD.
void to_unicode_replacement(const void *context, UConverterToUnicodeArgs *args,
                            const char * /*units*/, int32_t /*length*/,
                            UConverterCallbackReason reason, UErrorCode *err) {
    if (!is_conversion_failure(reason)) return;
    ++*static_cast<int32_t *>(const_cast<void *>(context));
    static const UChar kReplacement = 0xFFFD;
    *err = U_ZERO_ERROR;
    ucnv_cbToUWriteUChars(args, &kReplacement, 1, 0, err);
}

struct DefaultChar {
    char bytes[2];
    int32_t length;
    int32_t used;
};

// Every character without a form (and every unpaired surrogate) becomes
// the default character.
void from_unicode_default(const void *context, UConverterFromUnicodeArgs *args,
                          const UChar * /*units*/, int32_t /*length*/, UChar32 /*code_point*/,
                          UConverterCallbackReason reason, UErrorCode *err) {
    if (!is_conversion_failure(reason)) return;
    auto *def = static_cast<DefaultChar *>(const_cast<void *>(context));
    ++def->used;
    *err = U_ZERO_ERROR;
    ucnv_cbFromUWriteBytes(args, def->bytes, def->length, 0, err);
}

// The caller's default character: one byte, or a lead and a trail byte in a
// double-byte page.
DefaultChar default_char_of(const CodePage &page, const char *given) {
    DefaultChar def{{'?', 0}, 1, 0};
    if (given == nullptr) return def;
    def.bytes[0] = given[0];
    if (page.double_byte && static_cast<unsigned char>(given[0]) >= 0x80 && given[1] != '\0') {
        def.bytes[1] = given[1];
        def.length = 2;
    }
    return def;
}

}  // namespace

const CodePage *find_code_page(UINT page) {
    auto it = std::lower_bound(std::begin(kCodePages), std::end(kCodePages), page,
                               [](const CodePage &row, UINT p) { return row.page < p; });
    return it != std::end(kCodePages) && it->page == page ? &*it : nullptr;
}

PageResult code_page_to_utf16(const CodePage &page, const char *src, int32_t src_len, UChar *dst,
                              int32_t dst_len) {
    PageResult result{U_ZERO_ERROR, 0, 0};
    UConverter *cnv = converter_for(page);
    if (cnv == nullptr) return {U_FILE_ACCESS_ERROR, 0, 0};
    ucnv_setToUCallBack(cnv, to_unicode_replacement, &result.substitutions, nullptr, nullptr,
                        &result.err);
    result.needed = ucnv_toUChars(cnv, dst, dst_len, src, src_len, &result.err);
    return result;
}

PageResult utf16_to_code_page(const CodePage &page, const UChar *src, int32_t src_len, char *dst,
                              int32_t dst_len, const char *default_char) {
    PageResult result{U_ZERO_ERROR, 0, 0};
    UConverter *cnv = converter_for(page);
    if (cnv == nullptr) return {U_FILE_ACCESS_ERROR, 0, 0};
    DefaultChar def = default_char_of(page, default_char);
    ucnv_setFromUCallBack(cnv, from_unicode_default, &def, nullptr, nullptr, &result.err);
    result.needed = ucnv_fromUChars(cnv, dst, dst_len, src, src_len, &result.err);
    result.substitutions = def.used;
    return result;
}

}  // namespace mbkit::win::posix
