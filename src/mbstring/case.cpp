// Case mapping in place in the native codeset: mbstrupr, mbstrlwr and the
// forms that map the first character only.
#include "mbkit/mbstring.h"
#include "mbstring/case_internal.h"
#include "mbstring/compare_ascii.h"
#include "mbstring/compare_internal.h"
#include "mbstring/compare_utf8_decode.h"

namespace mbkit::mbstring {

int walk_map_case(const codeset::CodesetDescriptor &d, char *s, CaseMap map) {
    const uint64_t avail = codeset::probe_length(d);
    char *p = s;
    for (;;) {
        int len = d.char_length(p, avail);
        if (len <= 0) break;
        if (len == 1) {
            auto b = static_cast<uint8_t>(*p);
            *p = static_cast<char>(map == CaseMap::kUpper ? c_toupper(b) : c_tolower(b));
        }
        p += len;
    }
    *p = '\0';  // the terminator, or the cut in front of an invalid character
    return static_cast<int>(p - s);
}

int map_case(char *s, CaseMap map) {
    const auto &d = guarded_native();
    if (s == nullptr) return 0;
    if (is_utf8(d)) return utf8_map_case(s, map);
    return walk_map_case(d, s, map);
}

// Maps the first character alone by ending the string behind it for the
// duration of the mapping. An invalid first character is left as it is; in
// UTF-8 that includes a sequence of the right shape that does not decode
// (overlong, surrogate), which the mapping would otherwise cut away.
int map_first_case(char *s, CaseMap map) {
    const auto &d = guarded_native();
    if (s == nullptr) return 0;
    int len = d.char_length(s, codeset::probe_length(d));
    if (len < 0) return 1;
    if (len > 0 && is_utf8(d) && decode_utf8(s, len).length == 0) return 1;
    char saved = s[len];
    s[len] = '\0';
    map_case(s, map);
    s[len] = saved;
    return len;
}

}  // namespace mbkit::mbstring

using mbkit::mbstring::CaseMap;

extern "C" MBKIT_API int mbstrupr(char *s) {
    return mbkit::mbstring::map_case(s, CaseMap::kUpper);
}

extern "C" MBKIT_API int mbstrlwr(char *s) {
    return mbkit::mbstring::map_case(s, CaseMap::kLower);
}

extern "C" MBKIT_API int mbupperfirst(char *s) {
    return mbkit::mbstring::map_first_case(s, CaseMap::kUpper);
}

extern "C" MBKIT_API int mblowerfirst(char *s) {
    return mbkit::mbstring::map_first_case(s, CaseMap::kLower);
}
