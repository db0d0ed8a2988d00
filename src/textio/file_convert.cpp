// mbconvertfile2native_ex: a whole file into a file in the native codeset.
#include <cstdio>
#include <new>

#include "codeset/native.h"
#include "codeset/registry.h"
#include "frame/file_guard.h"
#include "frame/winsvc.h"
#include "mbkit/codeset.h"
#include "mbkit/convert.h"
#include "textio/stream_convert.h"

using namespace mbkit;

// Returns false when the pair cannot be converted, a file cannot be opened,
// reading or writing fails (a full disk is not reported as success), or
// memory runs out. Both files are opened and closed through the runtime seam.
extern "C" MBKIT_API bool mbconvertfile2native_ex(const char *src_path, const char *dst_path,
                                                  unsigned char append, int from) {
    codeset::lazy_init_guard();
    int native = codeset::native_id();
    if (src_path == nullptr || dst_path == nullptr || !mbcanconvert(from, native)) return false;
    try {
        frame::FileGuard src(win::fopen(src_path, "rb"));
        if (!src) return false;
        frame::FileGuard dst(win::fopen(dst_path, append ? "ab" : "wb"));
        if (!dst) return false;
        bool ok = textio::convert_stream(src.get(), dst.get(), from, native);
        (void)src.close();
        return dst.close() && ok;
    } catch (const std::bad_alloc &) {
        return false;  // memory ran out: no exception leaves the library
    }
}
