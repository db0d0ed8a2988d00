// The encoding attribute of an XML declaration: reading it (xmlencget) and
// rewriting it to name a codeset (xmlencset).
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "mbkit/codeset.h"
#include "mbkit/mbstring.h"
#include "mbkit/txt.h"

namespace {

constexpr size_t kMaxValue = 325;   // xmlencget's dst holds 326 bytes
constexpr size_t kWorkBuffer = 80;  // xmlencset looks for the declaration in this many bytes

inline bool is_space(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}
inline bool is_alpha(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

const char *skip_space(const char *p) {
    while (is_space(*p))
        ++p;
    return p;
}

struct Attribute {
    std::string_view name;
    const char *value;  // behind the opening quote
    size_t value_len;
    const char *next;  // behind the closing quote
};

// Reads one attribute at p; false at "?>", at anything that is not a name,
// or when "=", a quote or the closing quote is missing.
bool read_attribute(const char *p, Attribute &a) {
    p = skip_space(p);
    if (mbstrnicmp(p, "?>", 2) == 0 || !is_alpha(*p)) return false;
    const char *name = p;
    while (is_alpha(*p))
        ++p;
    a.name = std::string_view(name, static_cast<size_t>(p - name));
    p = skip_space(p);
    if (*p != '=') return false;
    p = skip_space(p + 1);
    if (*p != '"' && *p != '\'') return false;
    const char *close = mbstrchr(p + 1, *p);
    if (close == nullptr) return false;
    a.value = p + 1;
    a.value_len = static_cast<size_t>(close - a.value);
    a.next = close + 1;
    return true;
}

}  // namespace

extern "C" MBKIT_API void xmlencget(const char *text, char *dst) {
    if (dst == nullptr) return;
    *dst = '\0';
    if (text == nullptr) return;
    if (std::strncmp(text, "\xEF\xBB\xBF", 3) == 0) text += 3;
    const char *p = skip_space(text);
    if (mbstrnicmp(p, "<?xml", 5) != 0) return;
    p += 5;
    Attribute a;
    while (read_attribute(p, a)) {
        if (a.value_len > kMaxValue) return;
        if (a.name == "encoding") {
            mbstrncpy(dst, a.value, a.value_len);
            dst[a.value_len] = '\0';
            return;
        }
        p = a.next;
    }
}

extern "C" MBKIT_API void xmlencset(const char *src, int codeset, char **out) {
    if (out == nullptr) return;
    *out = nullptr;
    if (src == nullptr) return;
    char work[kWorkBuffer];
    mbstrlcpy(work, src, sizeof work);
    const char *decl = mbstrstr(work, "?xml version=");
    const char *enc = decl ? mbstrstr(decl, "encoding=") : nullptr;
    const char *open = enc ? mbstrstr(enc + 9, "\"") : nullptr;
    const char *close = open ? mbstrstr(open + 1, "\"") : nullptr;
    const char *end = close ? mbstrstr(close + 1, "?>") : nullptr;
    if (end == nullptr) return;

    char name[32] = "";
    mbcodesetalias(name, codeset);
    mbiso8859towindows(name);
    char attribute[48];
    int attr_len = std::snprintf(attribute, sizeof attribute, "encoding=\"%s\"", name);

    // Offsets in the work buffer are offsets in src: it holds src's first bytes.
    size_t before = static_cast<size_t>(enc - work);
    size_t middle_from = static_cast<size_t>(close + 1 - work);
    size_t middle_to = static_cast<size_t>(end + 2 - work);
    const char *rest = src + middle_to;
    while (*rest == ' ')
        ++rest;
    size_t rest_len = std::strlen(rest);
    size_t needed =
        before + static_cast<size_t>(attr_len) + (middle_to - middle_from) + rest_len + 1;
    size_t room = std::strlen(src) + kWorkBuffer;
    auto *text = static_cast<char *>(std::calloc(needed > room ? needed : room, 1));
    if (text == nullptr) return;
    char *w = text;
    std::memcpy(w, src, before);
    w += before;
    std::memcpy(w, attribute, static_cast<size_t>(attr_len));
    w += attr_len;
    std::memcpy(w, src + middle_from, middle_to - middle_from);
    w += middle_to - middle_from;
    std::memcpy(w, rest, rest_len + 1);
    *out = text;
}
