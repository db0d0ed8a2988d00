// mbconvertfile2native_ex: a whole file into a file in the native codeset.
#include <cstdio>
#include <new>

#include "codeset/native.h"
#include "codeset/registry.h"
#include "mbkit/codeset.h"
#include "mbkit/convert.h"
#include "textio/stream_convert.h"

using namespace mbkit;

// Returns false when the pair cannot be converted, a file cannot be opened,
// reading or writing fails (a full disk is not reported as success), or
// memory runs out.
extern "C" MBKIT_API bool mbconvertfile2native_ex(const char *src_path, const char *dst_path,
                                                  unsigned char append, int from) {
    codeset::lazy_init_guard();
    int native = codeset::native_id();
    if (src_path == nullptr || dst_path == nullptr || !mbcanconvert(from, native)) return false;
    FILE *src = std::fopen(src_path, "rb");
    if (src == nullptr) return false;
    FILE *dst = std::fopen(dst_path, append ? "ab" : "wb");
    if (dst == nullptr) {
        std::fclose(src);
        return false;
    }
    bool ok = false;
    try {
        ok = textio::convert_stream(src, dst, from, native);
    } catch (const std::bad_alloc &) {
        ok = false;  // memory ran out: no exception leaves the library
    }
    std::fclose(src);
    if (std::fclose(dst) != 0) ok = false;
    return ok;
}
