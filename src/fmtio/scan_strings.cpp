// String conversions of the scan engine: %s, %c and %[...].
//
// The width counts bytes of UTF-8 output: a character that no longer fits is
// left unread, so a stored field never ends inside a character.
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstring>

#include "fmtio/char_class.h"
#include "fmtio/scan_state.h"

namespace mbkit::fmtio {

namespace {

bool accepts(const ScanState &state, const Directive &d, UChar32 c) {
    switch (d.letter) {
        case 's':
            return !is_space(c);
        case '[':
            return (state.set.indexOf(c) >= 0) != d.negated_set;
        default:
            return true;  // 'c'
    }
}

// Stores accepted characters while the width holds them; returns the code
// point that stopped the loop (not taken).
template <typename Source>
UChar32 take_characters(Source &src, const ScanState &state, const Directive &d, UChar32 c,
                        int32_t width, char *&out) {
    while (width > 0 && c != kDone && accepts(state, d, c)) {
        if (c < 0x80) {
            --width;
            if (out != nullptr) *out++ = static_cast<char>(c);
        } else {
            uint8_t bytes[U8_MAX_LENGTH];
            int32_t length = 0;
            U8_APPEND_UNSAFE(bytes, length, c);
            if (width < length) break;
            width -= length;
            if (out != nullptr) {
                std::memcpy(out, bytes, static_cast<std::size_t>(length));
                out += length;
            }
        }
        c = src.next32PostInc();
    }
    return c;
}

}  // namespace

Step scan_characters(ScanState &state, const Directive &d) {
    int32_t width = d.width;
    if (d.letter == 'c' && width == kNoWidth) width = 1;
    char *out = d.suppress ? nullptr : va_arg(state.args.ap, char *);
    const UChar32 c = with_source(state.src, [&](auto &source) {
        return take_characters(source, state, d, state.lookahead, width, out);
    });
    state.src.unget(c);
    if (d.suppress) return Step::kNext;
    if (out != nullptr && d.letter != 'c') *out = '\0';
    ++state.count;
    return Step::kNext;
}

}  // namespace mbkit::fmtio
