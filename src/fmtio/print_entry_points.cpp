// The print family: with utf8 mode off the runtime's formatters (the bounded
// ones with MSVCRT meanings, through the services seam); with it on, the
// library's engine over a stream or buffer sink.
#include <climits>
#include <cstdarg>
#include <cstdio>

#include "codeset/native.h"
#include "fmtio/print_engine.h"
#include "frame/state.h"
#include "frame/winsvc.h"
#include "mbkit/print.h"

namespace mbkit::fmtio {

namespace {

// Checks the pointers, then uses utf8 mode to pick the runtime's formatter or the print engine.
// The variadic functions only wrap their va_list counterparts, so the checks and the choice live
// there. The engine writes straight to a FILE or into an fmt_buffer that tracks the room left. The
// bounded functions differ in when they terminate the buffer and how they report output that does
// not fit.
constexpr uint64_t kUnboundedCapacity = 4294967295u;
constexpr std::size_t kLargestSize = 2147483646;

// Works on a copy of the argument list, so the caller's ap does not move; the runtime's formatters
// may consume theirs, so ap must not be reused after either path. Exceptions end here as -1
// because the callers are extern "C" functions.
int run_engine(fmt_sink sink, void *context, const char *format, va_list ap) {
    try {
        codeset::lazy_init_guard();
        ArgCursor args;
        va_copy(args.ap, ap);
        int r = fmt_print(sink, context, format, args);
        va_end(args.ap);
        return r;
    } catch (...) {
        return -1;
    }
}

// The engine into buffer with the given capacity; *stored receives the
// bytes stored.
int engine_to_buffer(char *buffer, uint64_t capacity, const char *format, va_list ap,
                     uint64_t *stored) {
    fmt_buffer sink{buffer, capacity};
    int r = run_engine(fmt_buffer_sink, &sink, format, ap);
    *stored = static_cast<uint64_t>(sink.position - buffer);
    return r;
}

// The engine into a buffer of size bytes (size > 0), terminated after the
// stored text when that position lies inside the buffer. Returns the full
// length of the output.
int engine_to_sized_buffer(char *buffer, std::size_t size, const char *format, va_list ap) {
    uint64_t stored = 0;
    int r = engine_to_buffer(buffer, size, format, ap, &stored);
    // The capacity is the full size, so text that fills the buffer gets no terminator. With size
    // 4, "abc" puts the NUL at index 3, while "abcd" stores 4 bytes and returns 4 unterminated.
    if (stored < size) buffer[stored] = 0;
    return r;
}

}  // namespace

}  // namespace mbkit::fmtio

using namespace mbkit;
using namespace mbkit::fmtio;

extern "C" MBKIT_API int u8vprintf(const char *format, va_list ap) {
    if (format == nullptr) return -1;
    if (!frame::utf8_mode()) return std::vprintf(format, ap);
    return run_engine(fmt_stream_sink, stdout, format, ap);
}

extern "C" MBKIT_API int u8printf(const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    int r = u8vprintf(format, ap);
    va_end(ap);
    return r;
}

extern "C" MBKIT_API int u8vfprintf(FILE *stream, const char *format, va_list ap) {
    if (stream == nullptr || format == nullptr) return -1;
    if (!frame::utf8_mode()) return std::vfprintf(stream, format, ap);
    return run_engine(fmt_stream_sink, stream, format, ap);
}

extern "C" MBKIT_API int u8fprintf(FILE *stream, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    int r = u8vfprintf(stream, format, ap);
    va_end(ap);
    return r;
}

extern "C" MBKIT_API int u8vsprintf(char *buffer, const char *format, va_list ap) {
    if (buffer == nullptr || format == nullptr) return -1;
    if (!frame::utf8_mode()) return std::vsprintf(buffer, format, ap);
    uint64_t stored = 0;
    int r = engine_to_buffer(buffer, kUnboundedCapacity, format, ap, &stored);
    // A failed run has a negative result, which would index before the buffer, so index 0 is used
    // and the string becomes empty.
    buffer[r < 0 ? 0 : r] = 0;
    return r;
}

extern "C" MBKIT_API int u8sprintf(char *buffer, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    int r = u8vsprintf(buffer, format, ap);
    va_end(ap);
    return r;
}

extern "C" MBKIT_API int u8_vsnprintf(char *buffer, size_t size, const char *format, va_list ap) {
    if (format == nullptr || (buffer == nullptr && size != 0)) return -1;
    if (!frame::utf8_mode()) return win::_vsnprintf(buffer, size, format, ap);
    if (size == 0) return -1;
    return engine_to_sized_buffer(buffer, size, format, ap);
}

extern "C" MBKIT_API int u8_snprintf(char *buffer, size_t size, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    int r = u8_vsnprintf(buffer, size, format, ap);
    va_end(ap);
    return r;
}

extern "C" MBKIT_API int u8_vsnprintf_fit(char *buffer, size_t size, const char *format,
                                          va_list ap) {
    if (format == nullptr || (buffer == nullptr && size != 0)) return -1;
    if (!frame::utf8_mode()) return win::_vsnprintf(buffer, size, format, ap);
    if (size == 0) return -1;
    int r = engine_to_sized_buffer(buffer, size, format, ap);
    // Output that exactly fills the buffer also counts as not fitting, since it has no terminator:
    // with size 4, "abc" returns 3 and "abcd" returns -1, although its bytes are already stored.
    return r >= 0 && static_cast<std::size_t>(r) < size ? r : -1;
}

extern "C" MBKIT_API int u8_snprintf_fit(char *buffer, size_t size, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    int r = u8_vsnprintf_fit(buffer, size, format, ap);
    va_end(ap);
    return r;
}

extern "C" MBKIT_API int u8vsnprintf(char *buffer, size_t size, const char *format, va_list ap) {
    if (size > kLargestSize) return -1;
    if (format == nullptr || (buffer == nullptr && size != 0)) return -1;
    int r;
    if (!frame::utf8_mode()) {
        if (size == 0) return -1;
        r = win::_vsnprintf(buffer, size - 1, format, ap);
    } else {
        uint64_t stored = 0;
        // Holds back one byte for the terminator. Size 0 is handled apart because the unsigned
        // subtraction would wrap; the engine then stores nothing and only measures.
        r = engine_to_buffer(buffer, size == 0 ? 0 : size - 1, format, ap, &stored);
    }
    // The result can exceed what was stored, so it is an index only when below size. With size 4
    // in utf8 mode, "ab" ends at index 2, while "abcdef" keeps "abc", returns 6 and ends at index
    // 3.
    if (r >= 0 && static_cast<std::size_t>(r) < size) {
        buffer[r] = 0;
    } else if (size != 0) {
        buffer[size - 1] = 0;
    }
    return r;
}

extern "C" MBKIT_API int u8snprintf(char *buffer, size_t size, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    int r = u8vsnprintf(buffer, size, format, ap);
    va_end(ap);
    return r;
}
