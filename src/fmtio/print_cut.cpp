// The native-codeset cut rule used for string precisions and bounded buffers.
#include "fmtio/print_cut.h"

#include <cstring>

#include "codeset/registry.h"

namespace mbkit::fmtio {

uint64_t cut_whole_prefix(const char *s, uint64_t limit) {
    uint64_t bound = limit < codeset::kNoBound ? limit : codeset::kNoBound;
    uint64_t length = strnlen(s, bound);
    if (length != limit) return length;
    const codeset::CodesetDescriptor &native = codeset::native_descriptor();
    if (native.max_char_length <= 1) return length;
    return codeset::step(native, s, limit, codeset::kNoBound).bytes;
}

}  // namespace mbkit::fmtio
