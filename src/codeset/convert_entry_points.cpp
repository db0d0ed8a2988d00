// The string conversion entry points over the engine: by id, by name, from
// the native codeset, and between the Japanese codesets of a Japanese system.
//
// Callers of these entry points provide 3 * strlen(src) + 1 bytes of output;
// the engine never writes more, even on the paths into ISO-2022-JP whose
// complete output could be longer (it then stops in front of a character).
#include <cstring>

#include "codeset/engine.h"
#include "codeset/names.h"
#include "codeset/native.h"
#include "codeset/registry.h"
#include "mbkit/codeset.h"
#include "mbkit/convert.h"

namespace mbkit::codeset {

namespace {

std::size_t caller_capacity(const char *src) {
    return 3 * std::strlen(src) + 1;
}

char *convert_for_caller(const char *src, int from, char *out, int to) {
    if (out == nullptr) return nullptr;
    if (src == nullptr) {
        out[0] = '\0';
        return out;
    }
    convert(src, from, out, caller_capacity(src), to);
    return out;
}

// EUC-JP to Shift_JIS or back when the native codeset is Japanese; a copy
// otherwise.
char *convert_if_japanese(const char *src, char *out, int from, int to) {
    codeset::lazy_init_guard();
    if (src == nullptr || out == nullptr) return nullptr;
    int native = native_id();
    if (native == kEucJpId || native == kShiftJisId) return convert_for_caller(src, from, out, to);
    std::strcpy(out, src);
    return out;
}

}  // namespace

}  // namespace mbkit::codeset

using namespace mbkit;

extern "C" MBKIT_API char *mbconvert(const char *src, int from, char *out, int to) {
    return codeset::convert_for_caller(src, from, out, to);
}

extern "C" MBKIT_API char *mbconvertbyname(const char *src, const char *from_name, char *out,
                                           const char *to_name) {
    if (from_name == nullptr || to_name == nullptr) return nullptr;
    return codeset::convert_for_caller(src, mbcodesetid(from_name), out, mbcodesetid(to_name));
}

extern "C" MBKIT_API bool mbconvertfromnative(char *out, const char *src, int to) {
    if (out == nullptr || src == nullptr) return false;
    codeset::lazy_init_guard();
    codeset::convert_for_caller(src, codeset::native_id(), out, to);
    return true;
}

extern "C" MBKIT_API char *mbnativeeuc2sjis(const char *src, char *out) {
    return codeset::convert_if_japanese(src, out, codeset::kEucJpId, codeset::kShiftJisId);
}

extern "C" MBKIT_API char *mbnativesjis2euc(const char *src, char *out) {
    return codeset::convert_if_japanese(src, out, codeset::kShiftJisId, codeset::kEucJpId);
}
