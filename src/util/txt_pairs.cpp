// Name/number pair lists in their backslash-separated text form:
// "count\name\value\name\value\...".
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "mbkit/mbstring.h"
#include "mbkit/txt.h"

namespace {

constexpr int kDoesNotFit = -3;
constexpr int kNoBackslash = MBKIT_TXT_NO_BACKSLASH;
constexpr int kNoMemory = MBKIT_TXT_NO_MEMORY;
constexpr size_t kNameBytes = sizeof(txtpair::name) - 1;

// Writes one formatted piece at buf + *pos when it fits together with its
// terminator, and advances *pos behind it.
template <typename... Args>
bool put_piece(char *buf, unsigned int *pos, unsigned int size, const char *format, Args... args) {
    int len = std::snprintf(nullptr, 0, format, args...);
    if (len < 0 || static_cast<unsigned long long>(*pos) + static_cast<unsigned>(len) + 1 > size)
        return false;
    std::snprintf(buf + *pos, size - *pos, format, args...);
    *pos += static_cast<unsigned int>(len);
    return true;
}

// The number of pairs the text can hold: one backslash after the count and
// two per pair.
unsigned long pairs_in_text(const char *text) {
    unsigned long backslashes = 0;
    for (const char *p = text; (p = mbstrchr(p, '\\')) != nullptr; ++p)
        ++backslashes;
    return backslashes > 0 ? backslashes / 2 : 0;
}

}  // namespace

extern "C" MBKIT_API int txtpairsformat(const txtpairlist *list, unsigned int *pos,
                                        unsigned int size, char *buf) {
    if (buf != nullptr) std::memset(buf, 0, size);
    if (list == nullptr) return 0;
    if (buf == nullptr || pos == nullptr) return kDoesNotFit;
    if (static_cast<unsigned long long>(*pos) + 5 >= size) return kDoesNotFit;
    if (!put_piece(buf, pos, size, "%u%c", list->count, '\\')) return kDoesNotFit;
    for (uint32_t i = 0; i < list->count; ++i) {
        const txtpair &p = list->pairs[i];
        int name_len = static_cast<int>(strnlen(p.name, sizeof p.name));
        if (!put_piece(buf, pos, size, "%.*s%c%d%c", name_len, p.name, '\\', p.value, '\\'))
            return kDoesNotFit;
    }
    return 0;
}

// A count larger than the pairs the text holds yields the pairs present; a
// name longer than three bytes keeps its first whole characters within three.
extern "C" MBKIT_API int txtpairsparse(const char *text, txtpairlist *list) {
    if (list == nullptr) return kNoBackslash;
    list->count = 0;
    list->pairs = nullptr;
    if (text == nullptr) return kNoBackslash;
    const char *p = mbstrchr(text, '\\');
    if (p == nullptr) return kNoBackslash;
    unsigned long n = static_cast<unsigned long>(std::labs(std::atol(text)));
    if (n == 0) return 0;
    unsigned long present = pairs_in_text(text);
    if (n > present) n = present;
    if (n == 0) return 0;
    auto *pairs = static_cast<txtpair *>(std::calloc(n, sizeof(txtpair)));
    if (pairs == nullptr) return kNoMemory;
    list->pairs = pairs;
    for (unsigned long i = 0; i < n && p != nullptr; ++i) {
        const char *name = p + 1;
        const char *sep = mbstrchr(name, '\\');
        if (sep == nullptr) break;
        size_t len = static_cast<size_t>(sep - name);
        mbstrncpy(pairs[i].name, name, len < kNameBytes ? len : kNameBytes);
        pairs[i].name[kNameBytes] = '\0';
        pairs[i].value = std::atoi(sep + 1);
        list->count++;
        p = mbstrchr(sep + 1, '\\');
    }
    return 0;
}
