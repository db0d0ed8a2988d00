// The wildcard matcher of FindFirstFile over arbitrary bytes: the first byte
// splits the rest into pattern and name. No crash, no read out of bounds
// (ASan), and the matcher's invariants: "*" matches every name, a pattern
// without '*' and '?' matches itself, ASCII case never changes the answer.
#include <cctype>
#include <cstdint>
#include <string>

#include "frame/posix/wildcard.h"

namespace {

std::string upper_ascii(std::string s) {
    for (char &c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1 || size > 1024) return 0;
    std::string rest(reinterpret_cast<const char *>(data + 1), size - 1);
    std::size_t split = rest.empty() ? 0 : data[0] % (rest.size() + 1);
    std::string pattern = rest.substr(0, split), name = rest.substr(split);
    using mbkit::win::posix::wildcard_match;

    bool match = wildcard_match(pattern, name);
    if (wildcard_match(pattern, upper_ascii(name)) != match) __builtin_trap();
    if (!wildcard_match("*", name)) __builtin_trap();
    if (pattern.find_first_of("*?") == std::string::npos && !wildcard_match(pattern, pattern))
        __builtin_trap();
    return 0;
}
