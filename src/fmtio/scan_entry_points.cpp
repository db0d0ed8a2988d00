// The scan entry points and their selectors.
//
// The three scan entry points always use the engine, whatever utf8 mode says;
// the selectors pick the engine or the runtime's scanf family by the mode.
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "fmtio/scan_engine.h"
#include "fmtio/scan_source.h"
#include "frame/state.h"
#include "mbkit/scan.h"

using mbkit::fmtio::fmt_scan;

namespace {

int scan_stream(std::FILE *stream, const char *format, va_list ap) {
    if (stream == nullptr || format == nullptr) return 0;
    try {
        mbkit::fmtio::XFILEForwardCharacterIterator source(stream);
        return fmt_scan(source, format, ap);
    } catch (...) {
        return 0;
    }
}

// A negative mode follows the current utf8 mode.
bool choose_engine(int mode) {
    return mode < 0 ? mbkit::frame::utf8_mode() : mode != 0;
}

}  // namespace

extern "C" MBKIT_API int u8fscanf(FILE *stream, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    int count = scan_stream(stream, format, ap);
    va_end(ap);
    return count;
}

extern "C" MBKIT_API int u8scanf(const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    int count = scan_stream(stdin, format, ap);
    va_end(ap);
    return count;
}

extern "C" MBKIT_API int u8sscanf(const char *text, const char *format, ...) {
    if (text == nullptr || format == nullptr) return 0;
    va_list ap;
    va_start(ap, format);
    mbkit::fmtio::XStringForwardCharacterIterator source(text, strnlen(text, INT_MAX));
    int count = fmt_scan(source, format, ap);
    va_end(ap);
    return count;
}

extern "C" MBKIT_API u8fscanf_func u8fscanf_fn(int mode) {
    return choose_engine(mode) ? &u8fscanf : &std::fscanf;
}

extern "C" MBKIT_API u8scanf_func u8scanf_fn(int mode) {
    return choose_engine(mode) ? &u8scanf : &std::scanf;
}

extern "C" MBKIT_API u8sscanf_func u8sscanf_fn(int mode) {
    return choose_engine(mode) ? &u8sscanf : &std::sscanf;
}
