// The conversion entry points over every class of codeset pair. mbconvert and
// mbconvertbyname write into heap blocks of exactly 3 n + 1 bytes, so the
// sanitizer catches any byte beyond the bound they promise; the sized engine
// runs with a capacity from the input and must stay within it, terminated.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "codeset/engine.h"
#include "mbkit/codeset.h"
#include "mbkit/convert.h"

namespace {

// One codeset of each class: single-byte Western and Cyrillic, the Japanese,
// Chinese and Korean legacy codesets, the ISO-2022 forms, UTF-16 and UTF-8;
// 99 is no codeset.
constexpr int kCodesets[] = {0, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 17, 24, 41, 42, 64, 65, 99};
constexpr std::size_t kCount = sizeof kCodesets / sizeof kCodesets[0];

// Names as callers pass them, an alias and one that names nothing.
constexpr const char *kNames[] = {
    "UTF-8",  "Shift_JIS", "EUC-JP", "ISO-2022-JP", "iso-2022-kr",  "iso-2022-cn", "Big5",
    "EUC-TW", "gb2312",    "euc-kr", "latin1",      "windows-1251", "UTF-16",      "no-such-set"};
constexpr std::size_t kNameCount = sizeof kNames / sizeof kNames[0];

constexpr char kSentinel = '\x5A';

// A block of exactly 3 n + 1 bytes.
std::vector<char> bounded_out(const std::string &src) {
    return std::vector<char>(3 * std::strlen(src.c_str()) + 1, kSentinel);
}

void check_terminated(const std::vector<char> &out) {
    if (std::memchr(out.data(), 0, out.size()) == nullptr) std::abort();
}

void check_sized(const std::string &src, int from, int to, std::size_t cap) {
    std::vector<char> out(cap + 8, kSentinel);
    const std::size_t n = mbkit::codeset::convert(src.c_str(), from, out.data(), cap, to);
    if (n >= cap || out[n] != '\0') std::abort();
    for (std::size_t i = cap; i < out.size(); ++i)
        if (out[i] != kSentinel) std::abort();
}

}  // namespace

// Byte 0: source codeset, byte 1: target codeset, byte 2: capacity of the
// sized call; the rest is the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 3 || size > 8192) return 0;
    const int from = kCodesets[data[0] % kCount];
    const int to = kCodesets[data[1] % kCount];
    const std::string src(reinterpret_cast<const char *>(data + 3), size - 3);

    std::vector<char> out = bounded_out(src);
    if (mbconvert(src.c_str(), from, out.data(), to) != nullptr) check_terminated(out);

    out = bounded_out(src);
    if (mbconvertbyname(src.c_str(), kNames[data[0] % kNameCount], out.data(),
                        kNames[data[1] % kNameCount]) != nullptr)
        check_terminated(out);

    const std::size_t cap = 1 + data[2] % (3 * std::strlen(src.c_str()) + 9);
    check_sized(src, from, to, cap);
    (void)mbconvertedlen(to, src.c_str());
    return 0;
}
