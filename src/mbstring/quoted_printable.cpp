// The quoted-printable line decoder.
#include <cstdint>

#include "mbstring/mime.h"

namespace mbkit::mime {

namespace {

int hex_value(uint8_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

inline bool line_end(uint8_t c) {
    return c == '\n' || c == '\r';
}

}  // namespace

void decode_quoted_printable_line(const char *line, std::string &out) {
    const auto *p = reinterpret_cast<const uint8_t *>(line);
    while (*p != 0 && !line_end(*p)) {
        if (*p != '=') {
            if ((*p >= 0x20 && *p <= 0x7E) || *p == '\t') out += static_cast<char>(*p);
            ++p;
            continue;
        }
        uint8_t a = p[1];
        if (a == 0) break;  // "=" at the very end
        int high = hex_value(a);
        if (high < 0) {
            if (!line_end(a)) {  // "=" and an ordinary character stay as they are
                out += '=';
                out += static_cast<char>(a);
            }
            p += 2;  // a line end behind "=" is a soft line break
            continue;
        }
        uint8_t b = p[2];
        if (b == 0) break;  // "=" and one hex digit at the very end
        int low = hex_value(b);
        if (low >= 0) {
            out += static_cast<char>(high * 16 + low);
        } else {
            out += static_cast<char>(a);  // "=" hex non-hex: the two characters without "="
            if (line_end(b)) break;
            out += static_cast<char>(b);
        }
        p += 3;
    }
}

}  // namespace mbkit::mime
