// Decoding of ANSI resource texts in the code page of their language. The
// seam's converter knows only UTF-8 so far, so the Windows code pages are
// decoded with ICU's converters of the same names.
#include <unicode/ucnv.h>

#include <array>
#include <memory>

#include "frame/posix/message_source.h"

namespace mbkit::win::posix {

namespace {

struct LanguagePage {
    WORD primary;
    UINT page;
};

// Primary languages whose ANSI code page is not 1252.
constexpr std::array<LanguagePage, 27> kLanguagePages = {{
    {0x01, 1256}, {0x02, 1251}, {0x05, 1250}, {0x08, 1253}, {0x0d, 1255}, {0x0e, 1250},
    {0x11, 932},  {0x12, 949},  {0x15, 1250}, {0x18, 1250}, {0x19, 1251}, {0x1a, 1250},
    {0x1b, 1250}, {0x1c, 1250}, {0x1e, 874},  {0x1f, 1254}, {0x20, 1256}, {0x22, 1251},
    {0x23, 1251}, {0x24, 1250}, {0x25, 1257}, {0x26, 1257}, {0x27, 1257}, {0x29, 1256},
    {0x2a, 1258}, {0x2f, 1251}, {0x3f, 1251},
}};

struct ConverterCloser {
    void operator()(UConverter *c) const { ucnv_close(c); }
};

}  // namespace

UINT ansi_page_for_language(LANGID language) {
    WORD primary = PRIMARYLANGID(language);
    if (primary == 0x04) {  // Chinese: Taiwan, Hong Kong and Macao write Big5
        WORD sub = SUBLANGID(language);
        return (sub == 1 || sub == 3 || sub == 5) ? 950 : 936;
    }
    for (const LanguagePage &row : kLanguagePages)
        if (row.primary == primary) return row.page;
    return 1252;
}

std::optional<std::u16string> decode_code_page(UINT page, Bytes bytes) {
    std::size_t length = 0;
    while (length < bytes.size() && bytes[length] != 0)
        ++length;
    if (length == 0) return std::u16string();
    std::string name = page == CP_UTF8 ? "UTF-8" : "windows-" + std::to_string(page);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, ConverterCloser> converter(ucnv_open(name.c_str(), &status));
    if (U_FAILURE(status)) return std::nullopt;
    std::u16string out(length * 2 + 1, u'\0');
    status = U_ZERO_ERROR;
    int32_t n = ucnv_toUChars(converter.get(), out.data(), static_cast<int32_t>(out.size()),
                              reinterpret_cast<const char *>(bytes.data()),
                              static_cast<int32_t>(length), &status);
    if (U_FAILURE(status)) return std::nullopt;
    out.resize(static_cast<std::size_t>(n));
    return out;
}

}  // namespace mbkit::win::posix
