// The format walk of the print engine.
#include "fmtio/print_engine.h"

#include <climits>

#include "fmtio/print_emit.h"
#include "fmtio/print_number_formatter.h"
#include "mbstring/search_walk.h"
#include "mbstring/walk.h"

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

// The next '%' at or after p, or the terminating NUL: where mbstrcspn(p, "%")
// finds it, so that a directive starts only on a character boundary of
// the native codeset (a '%' inside a character, or after an invalid one that
// ends the walk, is literal text). The search takes the byte search itself
// wherever that gives the same answer.
//
// UTF-8 first takes the common case of ASCII text up to the '%' or the end:
// every ASCII byte there is a character of its own, and a '%' followed by an
// ASCII byte (or the end) is the character '%' itself, not the start of one
// carrying combining marks. Anything else goes through the general search.
const char *next_percent(const codeset::CodesetDescriptor &native, const char *p) {
    if ((native.flags & codeset::kFlagUtf8) && native.max_char_length != 0) {
        const char *q = p;
        while (static_cast<uint8_t>(*q) < 0x80 && *q != '%' && *q != '\0')
            ++q;
        if (*q == '\0' || (*q == '%' && static_cast<uint8_t>(q[1]) < 0x80)) return q;
    }
    return p + mbstring::set_complement_span(native, p, "%");
}

// The format bytes of the directive at percent: what fmt_parse_spec
// consumed, extended over the rest of the character whose first byte it took
// as the conversion letter (no conversion letter is above 7F), so that the
// text after it starts on a character boundary.
std::size_t spec_extent(const codeset::CodesetDescriptor &native, const char *percent, int consumed,
                        const fmt_spec &spec) {
    auto size = static_cast<std::size_t>(consumed);
    if (static_cast<uint8_t>(spec.conversion) < 0x80) return size;
    return size - 1 + static_cast<std::size_t>(mbstring::advance_at(native, percent + size - 1));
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
    const codeset::CodesetDescriptor &native = codeset::native_descriptor();
    while (*p != 0) {
        const char *percent = next_percent(native, p);
        if (percent != p) {
            int r = sink(p, static_cast<std::size_t>(percent - p), 1);
            if (r < 0) break;
            total += r;
        }
        if (*percent == 0) break;
        p = percent +
            spec_extent(native, percent, fmt_parse_spec(spec, formatter, percent, args), spec);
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
