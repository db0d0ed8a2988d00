// Blocks and lines read and written with conversion.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "codeset/converted.h"
#include "codeset/engine.h"
#include "codeset/native.h"
#include "codeset/registry.h"
#include "frame/heap_block.h"
#include "frame/winsvc.h"
#include "mbkit/convert.h"
#include "mbkit/mbstring.h"
#include "mbstring/mime.h"
#include "textio/stream_convert.h"

using namespace mbkit;

namespace {

constexpr std::size_t kLocalRoom = 1024;

using Buffer = frame::HeapChars;
using frame::allocate_chars;

using codeset::converted_room;

// Copies at most size - 1 bytes of text into dst without splitting a
// character of the native codeset, and terminates dst.
char *store_whole(char *dst, int size, const char *text) {
    std::size_t n = mbstrncpylen(dst, text, static_cast<std::size_t>(size - 1));
    dst[n] = '\0';
    return dst;
}

// Converts text from one codeset to another and stores the whole-character
// part that fits into dst. Null when memory runs out.
char *convert_into(char *dst, int size, const char *text, int from, int to) {
    std::size_t room = converted_room(std::strlen(text));
    Buffer converted = allocate_chars(room);
    if (!converted) return nullptr;
    codeset::convert(text, from, converted.get(), room, to);
    return store_whole(dst, size, converted.get());
}

// Reads one line of at most size - 1 bytes with fgets; null at the end of
// the stream, on an error, or when memory runs out.
Buffer read_line(int size, FILE *stream) {
    Buffer raw = allocate_chars(static_cast<std::size_t>(size));
    if (!raw || win::fgets(raw.get(), size, stream) == nullptr) return nullptr;
    return raw;
}

bool ends_with_soft_break(const char *line) {
    std::size_t n = std::strlen(line);
    return n >= 2 && line[n - 2] == '=' && line[n - 1] == '\n';
}

// A logical quoted-printable line: physical lines joined at soft line
// breaks, decoded, with a line feed behind. The decoded text grows as
// needed, so no joined line is cut.
bool read_quoted_printable(int size, FILE *stream, std::string &decoded) {
    Buffer raw = read_line(size, stream);
    if (!raw) return false;
    mime::decode_quoted_printable_line(raw.get(), decoded);
    while (ends_with_soft_break(raw.get())) {
        raw = read_line(size, stream);
        if (!raw) return false;
        mime::decode_quoted_printable_line(raw.get(), decoded);
    }
    decoded += '\n';
    return true;
}

}  // namespace

extern "C" MBKIT_API int mbfread(char *buf, int len, FILE *stream) {
    codeset::lazy_init_guard();
    return textio::read_block(buf, len, stream, codeset::native_id());
}

extern "C" MBKIT_API char *mbfgets(char *buf, int size, FILE *stream, int from) {
    if (buf == nullptr) return nullptr;
    codeset::lazy_init_guard();
    if (stream == nullptr || size <= 0) return nullptr;
    if (!codeset::g_table.multibyte || from == MBKIT_CS_WINDOWS_1252)
        return win::fgets(buf, size, stream);
    Buffer raw = read_line(size, stream);
    if (!raw) return nullptr;
    return convert_into(buf, size, raw.get(), from, codeset::native_id());
}

extern "C" MBKIT_API int mbfputs(const char *s, FILE *stream, int to) {
    if (s == nullptr) return 0;
    if (stream == nullptr) return -1;
    if (to == MBKIT_CS_WINDOWS_1252) return win::fputs(s, stream);
    codeset::lazy_init_guard();
    std::size_t room = converted_room(std::strlen(s));
    char local[kLocalRoom];
    Buffer heap;
    char *out = local;
    if (room > kLocalRoom) {
        heap = allocate_chars(room);
        if (!heap) return -1;
        out = heap.get();
    }
    codeset::convert(s, codeset::native_id(), out, room, to);
    return win::fputs(out, stream);
}

extern "C" MBKIT_API char *mbfgetsdecode(char *dst, int size, FILE *stream, int from, int encoding,
                                         int to) {
    if (dst == nullptr) return nullptr;
    if (encoding == MBKIT_DECODE_UNTOUCHED) return dst;
    if (stream == nullptr || size <= 0) return nullptr;
    if (encoding == MBKIT_DECODE_QUOTED_PRINTABLE) {
        try {
            std::string decoded;
            if (!read_quoted_printable(size, stream, decoded)) return nullptr;
            return convert_into(dst, size, decoded.c_str(), from, to);
        } catch (const std::bad_alloc &) {
            return nullptr;
        }
    }
    Buffer raw = read_line(size, stream);
    if (!raw) return nullptr;
    return convert_into(dst, size, raw.get(), from, to);
}
