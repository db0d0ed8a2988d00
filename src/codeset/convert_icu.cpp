// The ICU path of the engine: a pair of converters named by the descriptors.
// Shift_JIS <-> UTF-8 runs through tables built from the same converters
// once enough text has gone that way (with the same result).
#include <cstring>

#include "codeset/engine_paths.h"
#include "codeset/icu_converter_pair.h"
#include "codeset/sjis_utf8_codec.h"

namespace mbkit::codeset {

Converted convert_with_icu(const CodesetDescriptor &from, const CodesetDescriptor &to,
                           const char *src, char *out, std::size_t cap) {
    if (from.converter == nullptr || to.converter == nullptr) return empty_output(out);
    const std::size_t n = std::strlen(src);
    if (const SjisUtf8Tables *tables = tables_for_pair(from, to, n)) {
        SjisUtf8Codec codec(*tables, &to == find_descriptor(kUtf8Id));
        if (codec.fits(n, cap)) return codec.convert(src, n, out, cap);
    }
    icu::PairOptions options{.close_shift_state = (to.flags & kFlagIso2022) != 0,
                             .utf8_target = (to.flags & kFlagUtf8) != 0};
    icu::ConverterPair pair(from.converter, to.converter, options);
    if (!pair.ok()) return empty_output(out);
    return pair.convert(src, n, out, cap);
}

}  // namespace mbkit::codeset
