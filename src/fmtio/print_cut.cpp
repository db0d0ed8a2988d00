// The native-codeset cut rule used for string precisions and bounded buffers.
#include "fmtio/print_cut.h"

#include <cstring>

#include "codeset/registry.h"

namespace mbkit::fmtio {

uint64_t cut_whole_prefix(const char *s, uint64_t limit) {
    if (limit >= codeset::kNoBound) {
        // No limit to speak of: texts of 2 GiB and more are cut there.
        uint64_t length = strnlen(s, codeset::kNoBound);
        if (length < codeset::kNoBound) return length;
        limit = codeset::kNoBound;
    }
    uint64_t length = strnlen(s, limit);
    if (length != limit) return length;
    const codeset::CodesetDescriptor &native = codeset::native_descriptor();
    if (native.max_char_length <= 1) return length;
    return codeset::step(native, s, limit, codeset::kNoBound).bytes;
}

}  // namespace mbkit::fmtio
