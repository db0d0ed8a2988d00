// The native codeset: chosen from the user's language on first use, or set
// by the caller.
#include <unicode/ucnv.h>
#include <unicode/ucol.h>

#include <array>

#include "codeset/native.h"
#include "codeset/registry.h"
#include "frame/winsvc.h"
#include "mbkit/codeset.h"

namespace mbkit::codeset {

NativeCodesetState g_native;

namespace {

// Ids 0-34 are remapped when set as the native codeset: ISO 8859 variants
// become their Windows equivalents, the Korean combined code the unified one.
constexpr std::array<uint8_t, 35> kRemap = [] {
    std::array<uint8_t, 35> t{};
    for (int i = 0; i < 35; ++i)
        t[i] = static_cast<uint8_t>(i);
    t[1] = t[2] = 0;
    t[12] = 11;
    t[14] = 23;
    t[16] = 29;
    t[17] = 24;
    t[18] = 28;
    t[19] = 25;
    t[20] = 27;
    t[21] = 26;
    t[22] = 29;
    t[31] = 40;
    t[33] = 29;
    return t;
}();

constexpr uint16_t kLangChinese = 0x04, kLangJapanese = 0x11, kLangKorean = 0x12, kLangThai = 0x1E;

int codeset_for_language(LANGID langid) {
    unsigned primary = PRIMARYLANGID(langid);
    unsigned sub = SUBLANGID(langid);
    switch (primary) {
        case kLangChinese:
            return (sub == 1 || sub == 3) ? 9 : 7;
        case kLangJapanese:
            return 5;
        case kLangKorean:
            return 11;
        case kLangThai:
            return 40;
        default:
            return 0;
    }
}

}  // namespace

int native_id() {
    return g_native.id;
}
const CodesetDescriptor &native_descriptor() {
    return *g_table.by_id[g_native.id];
}

}  // namespace mbkit::codeset

using namespace mbkit;

extern "C" MBKIT_API int mbsetcodeset(int id) {
    int previous = codeset::g_native.id;
    if (id >= 0 && id < static_cast<int>(codeset::kRemap.size())) id = codeset::kRemap[id];
    if (!codeset::valid_id(id)) return previous;
    codeset::g_native.id = id;
    codeset::g_native.initialised = true;
    codeset::g_table.multibyte = codeset::g_table.by_id[id]->max_char_length > 1;
    if (id == codeset::kUtf8Id) ucnv_setDefaultName("UTF-8");
    return previous;
}

extern "C" MBKIT_API int mbgetcodeset(void) {
    if (codeset::g_native.initialised) return codeset::g_native.id;
    mbsetcodeset(codeset::codeset_for_language(win::GetUserDefaultLangID()));
    UErrorCode status = U_ZERO_ERROR;
    codeset::g_native.collator = ucol_open(nullptr, &status);
    return codeset::g_native.id;
}
