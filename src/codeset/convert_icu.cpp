// The ICU path of the engine: a pair of converters named by the descriptors.
#include <cstring>

#include "codeset/engine_paths.h"
#include "codeset/icu_converter_pair.h"

namespace mbkit::codeset {

Converted convert_with_icu(const CodesetDescriptor &from, const CodesetDescriptor &to,
                           const char *src, char *out, std::size_t cap) {
    if (from.converter == nullptr || to.converter == nullptr) return empty_output(out);
    icu::PairOptions options{.close_shift_state = (to.flags & kFlagIso2022) != 0,
                             .utf8_target = (to.flags & kFlagUtf8) != 0};
    icu::ConverterPair pair(from.converter, to.converter, options);
    if (!pair.ok()) return empty_output(out);
    return pair.convert(src, std::strlen(src), out, cap);
}

}  // namespace mbkit::codeset
