// Per-id and native-codeset queries of the registry.
#include "codeset/native.h"
#include "codeset/registry.h"
#include "mbkit/codeset.h"

using namespace mbkit;
using codeset::descriptor_or_western;
using codeset::guarded_native;

namespace {

// Answers questions about characters and codeset pairs, mostly from the descriptors. Calls without
// an id go through guarded_native, so the first may choose the native codeset; the _cs forms fall
// back to codeset 0 for an id out of range. Class lookups mask the byte to eight bits, so a
// sign-extended char such as -127 reads entry 129.
inline uint8_t low_byte(int byte) {
    return static_cast<uint8_t>(byte & 0xFF);
}

}  // namespace

extern "C" MBKIT_API int mbisleadbyte(int byte) {
    return (guarded_native().byte_class[low_byte(byte)] & codeset::kByteLead) ? 1 : 0;
}

extern "C" MBKIT_API int mbisleadbyte_cs(int byte, int id) {
    return (descriptor_or_western(id).byte_class[low_byte(byte)] & codeset::kByteLead) ? 1 : 0;
}

extern "C" MBKIT_API int mbmaxcharlen(void) {
    return guarded_native().max_char_length;
}

extern "C" MBKIT_API int mbmaxcharlen_cs(int id) {
    return descriptor_or_western(id).max_char_length;
}

extern "C" MBKIT_API int mbcharlen(const char *p, size_t avail) {
    return guarded_native().char_length(p, avail);
}

extern "C" MBKIT_API int mbcharlen_cs(const char *p, size_t avail, int id) {
    return descriptor_or_western(id).char_length(p, avail);
}

// Unlike mbisleadbyte, a negative value is not masked but answers 0, after the guard has run.
extern "C" MBKIT_API int mbissinglebyte(int byte) {
    const auto &d = guarded_native();
    if (byte < 0) return 0;
    return (d.byte_class[low_byte(byte)] & (codeset::kByteSafe | codeset::kByteSingle)) ? 1 : 0;
}

// The wide-form test comes first, so it overrules UTF-8. Otherwise one shared flag is enough: 4
// and 68 share 4.
extern "C" MBKIT_API bool mbcanconvert(int a, int b) {
    const auto *da = codeset::find_descriptor(a);
    const auto *db = codeset::find_descriptor(b);
    if (da == nullptr || db == nullptr) return false;
    uint8_t combined = da->flags | db->flags;
    if (combined & codeset::kFlagWideForm) return false;
    if (combined & codeset::kFlagUtf8) return true;
    return (da->flags & db->flags) != 0;
}

// UTF-8 gets no special case: flags 1 and 4 give 0 here but true in mbcanconvert.
extern "C" MBKIT_API int mbsamefamily(int a, int b) {
    const auto *da = codeset::find_descriptor(a);
    const auto *db = codeset::find_descriptor(b);
    return (da != nullptr && db != nullptr && (da->flags & db->flags) != 0) ? 1 : 0;
}

// A fixed figure per id, independent of the descriptors.
extern "C" MBKIT_API int mbbytesperchar(int id) {
    // Not the descriptor maximum: id 65 gives 4 here, not 18. Ids out of range give 1.
    switch (id) {
        case 4:
            return 3;
        case 5:
        case 7:
        case 8:
        case 9:
        case 10:
        case 11:
        case 13:
        case 64:
            return 2;
        case 65:
            return 4;
        default:
            return 1;
    }
}
