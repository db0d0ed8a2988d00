// The block reader: blocks of text that never end inside a character.
#include <cstdio>

#include "codeset/registry.h"
#include "frame/winsvc.h"
#include "textio/stream_convert.h"

namespace mbkit::textio {

using codeset::CodesetDescriptor;
using codeset::descriptor_or_western;
using codeset::kFlagUtf8;
using codeset::kNoBound;
using codeset::step;
using codeset::utf8_valid_prefix;

std::size_t whole_characters(char *buf, std::size_t n, int id) {
    const CodesetDescriptor &d = descriptor_or_western(id);
    if (d.max_char_length == 1) return n;
    char *p = buf;
    char *end = buf + n;
    for (;;) {
        auto left_bytes = static_cast<uint64_t>(end - p);
        p += (d.flags & kFlagUtf8) ? utf8_valid_prefix(p, left_bytes)
                                   : step(d, p, left_bytes, kNoBound).bytes;
        if (p == end) return n;
        auto left = static_cast<uint64_t>(end - p);
        int len = d.char_length(p, left);
        if (len > 0 && static_cast<uint64_t>(len) > left) return static_cast<std::size_t>(p - buf);
        *p++ = '?';  // invalid, NUL, or a character the walk did not accept
    }
}

int read_block(char *buf, int len, FILE *stream, int id) {
    if (buf == nullptr || stream == nullptr || len <= 0) return 0;
    int n = static_cast<int>(win::fread(buf, 1, static_cast<size_t>(len), stream));
    buf[n] = '\0';
    if (n < len) return n;
    auto kept = static_cast<int>(whole_characters(buf, static_cast<std::size_t>(n), id));
    if (kept == n) return n;
    // The block ends inside a character: give its bytes back so that it
    // starts the next read. A stream that cannot move back keeps them.
    long at = win::ftell(stream);
    if (at < n - kept || win::fseek(stream, at - (n - kept), SEEK_SET) != 0) return n;
    buf[kept] = '\0';
    return kept;
}

}  // namespace mbkit::textio
