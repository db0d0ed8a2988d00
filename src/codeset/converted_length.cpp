// Lengths of strings once converted, and the codeset-independent checksum.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "codeset/engine.h"
#include "codeset/names.h"
#include "codeset/native.h"
#include "codeset/registry.h"
#include "frame/heap_block.h"
#include "mbkit/convert.h"
#include "mbkit/legacy.h"

namespace mbkit::codeset {

namespace {

using ScratchBuffer = frame::HeapChars;

// The length s has once converted from from to to. When the scratch buffer
// cannot be allocated the result is its size less the terminator, a bound
// the converted length never exceeds, so a caller sizing a buffer by it is
// never short.
int converted_length(int from, int to, const char *s) {
    std::size_t cap = 3 * (std::strlen(s) + 1);
    ScratchBuffer scratch = frame::allocate_chars(cap);
    if (!scratch) return static_cast<int>(cap - 1);
    return static_cast<int>(convert(s, from, scratch.get(), cap, to));
}

uint32_t byte_sum(const char *s) {
    uint32_t sum = 0;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(s); *p != 0; ++p)
        sum += *p;
    return sum;
}

int length_as_euc_jp(const char *s) {
    codeset::lazy_init_guard();
    int len = static_cast<int>(std::strlen(s));
    if (native_id() == kShiftJisId) len = std::max(len, mbsjis2euclen(s));
    return len;
}

int length_in(int to, const char *s) {
    codeset::lazy_init_guard();
    if (s == nullptr) return 0;
    int native = native_id();
    if (native != kUtf8Id && to != kUtf8Id) return length_as_euc_jp(s);
    if (to == native) return static_cast<int>(std::strlen(s));
    return converted_length(native, to == kShiftJisId ? kEucJpId : to, s);
}

}  // namespace

}  // namespace mbkit::codeset

using namespace mbkit;

extern "C" MBKIT_API int mbeucjplen(const char *s) {
    if (s == nullptr) return 0;
    return codeset::length_as_euc_jp(s);
}

extern "C" MBKIT_API int mbconvertedlen(int to, const char *s) {
    return codeset::length_in(to, s);
}

extern "C" MBKIT_API int mbconvertedlen2(int to, const char *s) {
    return codeset::length_in(to, s);
}

// The sum of the bytes of the EUC-JP form of s on a multibyte system, so
// that the same Japanese text sums alike in Shift_JIS and in UTF-8.
extern "C" MBKIT_API uint32_t mbchecksum(const char *s) {
    codeset::lazy_init_guard();
    if (s == nullptr || *s == '\0') return 0;
    if (!codeset::g_table.multibyte) return codeset::byte_sum(s);
    std::size_t cap = 3 * std::strlen(s) + 1;
    codeset::ScratchBuffer scratch(static_cast<char *>(std::calloc(cap, 1)));
    if (!scratch) return 0xFFFFFFFFu;
    codeset::convert(s, codeset::system_codeset(), scratch.get(), cap, codeset::kEucJpId);
    return codeset::byte_sum(scratch.get());
}
