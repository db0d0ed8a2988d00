// Searches for characters of a set: mbstrpbrk, mbstrcspn and mbstrspn.
// Sets are compared character by character; the runtime's strpbrk, strcspn
// and strspn do the work wherever a byte comparison is exact.
#include "mbkit/mbstring.h"
#include "mbstring/search_walk.h"

using namespace mbkit;

extern "C" MBKIT_API const char *mbstrpbrk(const char *s, const char *set) {
    return mbstring::set_search(mbstring::guarded_native(), s, set);
}

extern "C" MBKIT_API size_t mbstrcspn(const char *s, const char *set) {
    return mbstring::set_complement_span(mbstring::guarded_native(), s, set);
}

extern "C" MBKIT_API size_t mbstrspn(const char *s, const char *set) {
    return mbstring::set_span(mbstring::guarded_native(), s, set);
}
