// Fuzz target of the multibyte string functions: any bytes, in each of the
// multibyte codesets, through the searches, copies, cuts and tokenisers.
// Strings live in heap blocks of exactly their length plus the terminator,
// so that the sanitizers catch any read past it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "mbkit/codeset.h"
#include "mbkit/mbstring.h"

namespace {

constexpr int kCodesets[] = {0, 3, 4, 5, 7, 8, 9, 10, 11, 13, 65};

std::vector<char> exact(const std::string &text) {
    const char *c = text.c_str();
    return std::vector<char>(c, c + std::strlen(c) + 1);
}

void exercise(std::vector<char> s, std::vector<char> other) {
    const char *p = s.data();
    const size_t len = s.size() - 1;
    (void)mbstrchr(p, other[0]);
    (void)mbstrrchr(p, other[0]);
    (void)mbstrstr(p, other.data());
    (void)mbstrrstr(p, other.data());
    (void)mbstrstrindex(p, other.data());
    (void)mbstrpbrk(p, other.data());
    (void)mbstrcspn(p, other.data());
    (void)mbstrspn(p, other.data());
    (void)mbcharend(p, static_cast<int>(len / 2));
    std::vector<char> dst(len + 2);
    (void)mbstrncpy(dst.data(), p, len / 2 + 1);
    (void)mbstrlcpy(dst.data(), p, dst.size());
    char *out = nullptr;
    if (mbpadleft(&out, p, static_cast<int>(len % 40), other.data())) std::free(out);
    std::vector<char> copy = s;
    char *state = nullptr;
    for (char *t = mbstrtok_r(copy.data(), other.data(), &state); t != nullptr;
         t = mbstrtok_r(nullptr, other.data(), &state)) {
    }
    copy = s;
    (void)mbsubstrchars(copy.data(), 1, static_cast<int>(len % 7) - 1);
    copy = s;
    (void)mbkeeplastchars(copy.data(), static_cast<int>(len % 5));
}

}  // namespace

// First byte: the codeset; the rest: a string, then after a 0xFF byte the
// pattern, set and delimiters.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    mbsetcodeset(kCodesets[data[0] % (sizeof kCodesets / sizeof kCodesets[0])]);
    std::string rest(reinterpret_cast<const char *>(data + 1), size - 1);
    size_t cut = rest.find('\xFF');
    std::string text = rest.substr(0, cut);
    std::string other = cut == std::string::npos ? std::string() : rest.substr(cut + 1);
    exercise(exact(text), exact(other));
    return 0;
}
