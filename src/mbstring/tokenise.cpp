// Tokenisers: mbstrtok_r with a caller-held position, mbstrtok with one
// process-wide position, and mbnexttoken, which writes nothing.
#include "mbkit/mbstring.h"
#include "mbstring/search_walk.h"

using namespace mbkit;
using mbstring::CodesetDescriptor;

namespace {

// Where the next mbstrtok call without a string resumes. Unlocked: mbstrtok
// is for single-threaded callers.
char *g_strtok_position = nullptr;

char *next_token(const CodesetDescriptor &d, char *s, const char *delims, char **state) {
    if (s != nullptr)
        *state = s;
    else
        s = *state;
    if (s == nullptr) return nullptr;
    s += mbstring::set_span(d, s, delims);
    if (*s == '\0') {
        *state = nullptr;
        return nullptr;
    }
    char *end = s + mbstring::set_complement_span(d, s, delims);
    int delim_len = 0;
    if (*end != '\0') delim_len = mbstring::advance_at(d, end);
    // The NUL goes over the delimiter's first byte; the position resumes past
    // the whole delimiter character.
    *end = '\0';
    *state = end + delim_len;
    return s;
}

}  // namespace

extern "C" MBKIT_API char *mbstrtok_r(char *s, const char *delims, char **state) {
    return next_token(mbstring::guarded_native(), s, delims, state);
}

extern "C" MBKIT_API char *mbstrtok(char *s, const char *delims) {
    return next_token(mbstring::guarded_native(), s, delims, &g_strtok_position);
}

extern "C" MBKIT_API char *mbnexttoken(char **cursor, const char *delims) {
    char *p = *cursor + mbstrspn(*cursor, delims);
    *cursor = p;
    if (*p == '\0') return nullptr;
    *cursor = p + mbstrcspn(p, delims);
    return p;
}
