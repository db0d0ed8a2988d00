// mbfoldwidth: full-width digits and number punctuation to ASCII.
#include <cstring>

#include "codeset/native.h"
#include "codeset/registry.h"
#include "mbkit/numeric.h"
#include "mbstring/fold_tables.h"

namespace mbkit::mbstring {

namespace {

// The ASCII replacement of the len-byte character at p, or 0 when the table
// has none. An entry matches only a character of exactly its length, so a
// UTF-8 digit carrying a combining mark stays as it is.
char fold_of(std::span<const FoldEntry> table, const char *p, int len) {
    for (const FoldEntry &e : table)
        if (std::strlen(e.bytes) == static_cast<size_t>(len) && std::memcmp(e.bytes, p, len) == 0)
            return e.ascii;
    return 0;
}

}  // namespace

}  // namespace mbkit::mbstring

using namespace mbkit;

extern "C" MBKIT_API int mbfoldwidth(const char *src, char *dst) {
    if (src == nullptr || dst == nullptr) return 0;
    codeset::lazy_init_guard();
    auto table = mbstring::fold_table(codeset::native_id());
    if (table.empty()) {
        std::memmove(dst, src, std::strlen(src) + 1);
        return 0;
    }
    const codeset::CodesetDescriptor &d = codeset::native_descriptor();
    const char *p = src;
    char *out = dst;
    for (;;) {
        int len = d.char_length(p, d.max_char_length);
        if (len <= 0) break;
        char ascii = len > 1 ? mbstring::fold_of(table, p, len) : 0;
        if (ascii != 0) {
            *out++ = ascii;
        } else {
            std::memmove(out, p, static_cast<size_t>(len));
            out += len;
        }
        p += len;
    }
    *out = '\0';
    return 0;
}
