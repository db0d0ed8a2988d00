// Padding a string to a width in characters with a repeated fill text.
#include <cstdlib>
#include <cstring>

#include "mbkit/mbstring.h"
#include "mbstring/walk.h"

using namespace mbkit;
using codeset::Step;
using mbstring::CodesetDescriptor;
using mbstring::kNoBound;

namespace {

// New string of width characters: the fill text repeated (its last copy cut
// by characters) before src (fill_first) or after it. Only the valid part of
// src and of the fill is used. A width that src already reaches, or an
// empty fill, gives a plain copy of src.
bool pad(char **out, const char *src, int width, const char *fill, bool fill_first) {
    const CodesetDescriptor &d = mbstring::guarded_native();
    Step text = codeset::step(d, src, kNoBound, kNoBound);
    Step unit = codeset::step(d, fill, kNoBound, kNoBound);
    if (width < 0 || static_cast<uint64_t>(width) <= text.chars || unit.chars == 0) {
        *out = strdup(src);
        return *out != nullptr;
    }
    uint64_t need = static_cast<uint64_t>(width) - text.chars;
    uint64_t copies = (need + unit.chars - 1) / unit.chars;
    auto *buf = static_cast<char *>(std::malloc(unit.bytes * copies + text.bytes + 1));
    if (buf == nullptr) {
        *out = nullptr;
        return false;
    }
    char *w = buf;
    if (!fill_first) w = static_cast<char *>(std::memcpy(w, src, text.bytes)) + text.bytes;
    for (; need >= unit.chars; need -= unit.chars)
        w = static_cast<char *>(std::memcpy(w, fill, unit.bytes)) + unit.bytes;
    if (need > 0) {
        uint64_t part = codeset::step(d, fill, unit.bytes, need).bytes;
        w = static_cast<char *>(std::memcpy(w, fill, part)) + part;
    }
    if (fill_first) w = static_cast<char *>(std::memcpy(w, src, text.bytes)) + text.bytes;
    *w = '\0';
    *out = buf;
    return true;
}

}  // namespace

extern "C" MBKIT_API bool mbpadleft(char **out, const char *src, int width, const char *fill) {
    return pad(out, src, width, fill, true);
}

extern "C" MBKIT_API bool mbpadright(char **out, const char *src, int width, const char *fill) {
    return pad(out, src, width, fill, false);
}
