// Scans arbitrary input text with a few fixed formats whose string fields are
// bounded by widths: no crash, no read or write out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "mbkit/scan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string text(reinterpret_cast<const char *>(data), size);  // NUL-terminated copy
    int i = 0;
    unsigned u = 0;
    long l = 0;
    double d = 0;
    float f = 0;
    void *p = nullptr;
    char a[16], b[16], c[8];
    u8sscanf(text.c_str(), "%d %15s %7c", &i, a, c);
    u8sscanf(text.c_str(), "%i%x%o%n%p", &i, &u, &u, &i, &p);
    u8sscanf(text.c_str(), "%lf %f %ld", &d, &f, &l);
    u8sscanf(text.c_str(), "%15[^ \xC3\xA9]%*[ ]%15[]a-z\xE2\x82\xAC]%%%hn", a, b, &i);
    return 0;
}
