// The format walk of the print engine.
#include "fmtio/print_engine.h"

#include <climits>
#include <cstring>

#include "fmtio/print_emit.h"
#include "fmtio/print_number_formatter.h"

namespace mbkit::fmtio {

namespace {

// %n: the running total through a pointer of the modifier's C type.
void store_count(const fmt_spec &spec, ArgCursor &args, int total) {
    switch (spec.length_modifier) {
        case kModH: {
            auto *p = va_arg(args.ap, short *);
            if (!(spec.flags & kSpecSuppress) && p) *p = static_cast<short>(total);
            return;
        }
        case kModL: {
            auto *p = va_arg(args.ap, long *);
            if (!(spec.flags & kSpecSuppress) && p) *p = total;
            return;
        }
        case kModLL: {
            auto *p = va_arg(args.ap, long long *);
            if (!(spec.flags & kSpecSuppress) && p) *p = total;
            return;
        }
        default: {
            auto *p = va_arg(args.ap, int *);
            if (!(spec.flags & kSpecSuppress) && p) *p = total;
            return;
        }
    }
}

// The next '%' at or after p, or the terminating NUL.
const char *next_percent(const char *p) {
#if defined(__GLIBC__)
    return strchrnul(p, '%');
#else
    const char *percent = std::strchr(p, '%');
    return percent ? percent : p + std::strlen(p);
#endif
}

int saturate(int64_t total) {
    return total > INT_MAX ? INT_MAX : static_cast<int>(total);
}

template <typename Sink>
int print_with(const Sink &sink, const char *format, ArgCursor &args) {
    int64_t total = 0;
    FormatterSlot formatter;
    fmt_spec spec;
    const char *p = format;
    while (*p != 0) {
        // A '%' byte is never part of a multibyte character in the codesets
        // the library knows, so a byte search finds the next specification.
        const char *percent = next_percent(p);
        if (percent != p) {
            int r = sink(p, static_cast<std::size_t>(percent - p), 1);
            if (r < 0) break;
            total += r;
        }
        if (*percent == 0) break;
        p = percent + fmt_parse_spec(spec, formatter, percent, args);
        if (spec.conversion == 'n') {
            store_count(spec, args, saturate(total));
        } else if (spec.conversion != 0 && !(spec.flags & kSpecSuppress)) {
            int r = emit_segments(sink, spec);
            if (r < 0) break;
            total += r;
        }
    }
    return saturate(total);
}

}  // namespace

int fmt_print(fmt_sink sink, void *context, const char *format, ArgCursor &args) {
    if (sink == fmt_buffer_sink)
        return print_with(DirectBufferSink{static_cast<fmt_buffer *>(context)}, format, args);
    return print_with(PointerSink{sink, context}, format, args);
}

}  // namespace mbkit::fmtio
