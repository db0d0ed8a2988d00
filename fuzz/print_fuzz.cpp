// Fuzzes the print engine's format parsing and the number parsers.
//
// The format comes from the input, so the arguments it may read are fixed
// and safe: conversions that dereference an argument (s, n) are rewritten to
// d, and at most eight directives are kept, so no more than 24 argument
// slots are read while 64 are passed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "codeset/registry.h"
#include "fmtio/numparse.h"
#include "mbkit/codeset.h"
#include "mbkit/mode.h"
#include "mbkit/print.h"

namespace {

std::string safe_format(const uint8_t *data, std::size_t size) {
    std::string format;
    int specs = 0;
    for (std::size_t i = 0; i < size && data[i] != 0; ++i) {
        char c = static_cast<char>(data[i]);
        if (c == '%' && ++specs > 8) break;
        if (c == 's' || c == 'n' || c == 'S') c = 'd';
        format.push_back(c);
    }
    return format;
}

void check_end(const char *text, std::size_t length, const char *end) {
    if (end < text || end > text + length) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    u8setmode(1);
    mbsetcodeset(mbkit::codeset::kUtf8Id);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    std::string text(reinterpret_cast<const char *>(data), size);
    const std::size_t length = std::strlen(text.c_str());

    int64_t value = 0;
    char *end = nullptr;
    int base = size == 0 ? 10 : data[0] % 40 - 2;
    mbkit::fmtio::fmt_parse_integer(&value, text.c_str(), &end, base);
    check_end(text.c_str(), length, end);
    double real = 0;
    mbkit::fmtio::fmt_parse_double(&real, text.c_str(), &end);
    check_end(text.c_str(), length, end);

    const std::string format = safe_format(data, size);
    const std::size_t capacity = size == 0 ? 0 : data[size - 1] % 64;
    char buffer[80];
    std::memset(buffer, '#', sizeof buffer);
    u8snprintf(buffer, capacity, format.c_str(), 1, 0.5, -2, 1e300, 3, -0.0, 65535, 1e-300, 5, 2.5,
               -6, 7.5, 7, 8.5, 8, 9.5, 9, 10.5, 10, 11.5, 11, 12.5, 12, 13.5, 13, 14.5, 14, 15.5,
               15, 16.5, 16, 17.5, 17, 18.5, 18, 19.5, 19, 20.5, 20, 21.5, 21, 22.5, 22, 23.5, 23,
               24.5, 24, 25.5, 25, 26.5, 26, 27.5, 27, 28.5, 28, 29.5, 29, 30.5, 30, 31.5, 31,
               32.5);
    for (std::size_t i = capacity; i < sizeof buffer; ++i)
        if (buffer[i] != '#') std::abort();
    return 0;
}
