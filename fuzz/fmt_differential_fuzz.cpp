// Differential fuzzing of the floating-point print and the number scans
// against ICU formatters created afresh for every conversion.
//
// Input: byte 0 the locale, byte 1 the conversion letter, byte 2 the
// precision, byte 3 width and left-justify, bytes 4 to 11 the double's bits;
// the rest is scanned as text with "%lf%n" and "%d%n".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "codeset/registry.h"
#include "fmt_reference.h"
#include "mbkit/codeset.h"
#include "mbkit/mode.h"
#include "mbkit/print.h"
#include "mbkit/scan.h"

namespace {

void check_print(const uint8_t *data) {
    static const char kLetters[] = "feEgG";
    const char letter = kLetters[data[1] % 5];
    const int precision = data[2] < 16 ? -1 : data[2] % 90;
    const int width = data[3] & 0x3F;
    const bool left = (data[3] & 0x40) != 0;
    double value;
    std::memcpy(&value, data + 4, sizeof value);
    char format[32];
    if (precision < 0) {
        std::snprintf(format, sizeof format, "%%%s%d%c|%%g", left ? "-" : "", width, letter);
    } else {
        std::snprintf(format, sizeof format, "%%%s%d.%d%c|%%g", left ? "-" : "", width, precision,
                      letter);
    }
    // A second conversion after the first shows settings that leak.
    const std::string want =
        mbkit::reference::padded(mbkit::reference::float_body(letter, precision, value), width,
                                 left) +
        "|" + mbkit::reference::float_body('g', -1, value / 3);
    char out[256];
    u8snprintf(out, sizeof out, format, value, value / 3);
    if (want != out) std::abort();
}

void check_scan(const std::string &text) {
    for (bool integer : {false, true}) {
        const mbkit::reference::ScanResult want =
            mbkit::reference::scan_number(text.c_str(), integer);
        int n = -1, i = 0, count;
        double real = 0;
        if (integer) {
            count = u8sscanf(text.c_str(), "%d%n", &i, &n);
            if (count != want.count || (count == 1 && i != want.integer)) std::abort();
        } else {
            count = u8sscanf(text.c_str(), "%lf%n", &real, &n);
            if (count != want.count || std::memcmp(&real, &want.real, sizeof real) != 0)
                std::abort();
        }
        if (n != want.consumed) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    u8setmode(1);
    mbsetcodeset(mbkit::codeset::kUtf8Id);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    if (size < 12) return 0;
    mbkit::reference::set_default_locale(mbkit::reference::kLocales[data[0] % 5]);
    check_print(data);
    check_scan(std::string(reinterpret_cast<const char *>(data + 12), size - 12).c_str());
    return 0;
}
