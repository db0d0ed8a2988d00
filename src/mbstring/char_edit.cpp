// Counting characters and cutting strings in place by character index.
#include <cstring>

#include "mbkit/mbstring.h"
#include "mbstring/walk.h"

using namespace mbkit;
using codeset::Step;
using mbstring::kNoBound;

namespace {

inline uint64_t bound_of(int64_t count) {
    return count < 0 || count > static_cast<int64_t>(kNoBound) ? kNoBound
                                                               : static_cast<uint64_t>(count);
}

}  // namespace

extern "C" MBKIT_API int mbcharcount(const char *s) {
    return static_cast<int>(codeset::step(mbstring::guarded_native(), s, kNoBound, kNoBound).chars);
}

// The NUL is written in every case, so a string with an invalid character is
// cut there even when n exceeds its length.
extern "C" MBKIT_API int mbtruncchars(char *s, int n) {
    const auto &d = mbstring::guarded_native();
    Step st = codeset::step(d, s, kNoBound, n < 0 ? 0 : static_cast<uint64_t>(n));
    s[st.bytes] = '\0';
    return static_cast<int>(st.chars);
}

// A string of at most n characters stays as it is (any invalid tail too);
// otherwise the valid part is cut to its last n characters.
extern "C" MBKIT_API int mbkeeplastchars(char *s, int n) {
    const auto &d = mbstring::guarded_native();
    uint64_t keep = n < 0 ? 0 : static_cast<uint64_t>(n);
    Step total = codeset::step(d, s, kNoBound, kNoBound);
    if (total.chars <= keep) return static_cast<int>(total.chars);
    uint64_t drop = total.chars - keep;
    Step skipped = codeset::step(d, s, total.bytes, drop);
    if (skipped.chars < drop) {
        s[0] = '\0';
        return 0;
    }
    uint64_t kept_bytes = total.bytes - skipped.bytes;
    std::memmove(s, s + skipped.bytes, kept_bytes);
    s[kept_bytes] = '\0';
    return static_cast<int>(total.chars - skipped.chars);
}

// Keeps the characters with index first to last (last < 0: to the end).
extern "C" MBKIT_API int mbsubstrchars(char *s, int first, int last) {
    const auto &d = mbstring::guarded_native();
    if (first < 0) return static_cast<int>(codeset::step(d, s, kNoBound, kNoBound).chars);
    int64_t end = last < 0 ? static_cast<int64_t>(kNoBound) : last;
    Step head = codeset::step(d, s, kNoBound, static_cast<uint64_t>(first));
    if (head.chars < static_cast<uint64_t>(first)) {
        s[0] = '\0';
        return 0;
    }
    // A last below first - 1 gives a negative count, which walks unbounded.
    Step kept = codeset::step(d, s + head.bytes, kNoBound, bound_of(end - first + 1));
    if (head.bytes > 0 && kept.bytes > 0) std::memmove(s, s + head.bytes, kept.bytes);
    s[kept.bytes] = '\0';
    return static_cast<int>(kept.chars);
}
