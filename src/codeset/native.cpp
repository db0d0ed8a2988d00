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

// Holds the process's one native codeset and answers which one it is. An explicit choice goes
// through mbsetcodeset, which remaps and checks the id. Without one, the first mbgetcodeset maps
// the user's language to an id and hands it to the same setter, so both paths update the id, the
// initialised flag and g_table.multibyte together.
NativeCodesetState g_native;

namespace {

// Ids up to ISO 8859-14 are remapped when set as the native codeset: ISO 8859 variants
// become their Windows equivalents, the Korean combined code the unified one.
constexpr int kRemapped = MBKIT_CS_ISO_8859_14 + 1;
// Starts as the identity, so ids not overridden below, such as ISO 8859-3, are kept. After ISO
// 8859-2 is set, mbgetcodeset reports Windows-1250.
constexpr std::array<uint8_t, kRemapped> kRemap = [] {
    std::array<uint8_t, kRemapped> t{};
    for (int i = 0; i < kRemapped; ++i)
        t[i] = static_cast<uint8_t>(i);
    t[MBKIT_CS_ISO_8859_1] = t[MBKIT_CS_ISO_8859_15] = MBKIT_CS_WINDOWS_1252;
    t[MBKIT_CS_KOREAN_COMBINED] = MBKIT_CS_KOREAN_UNIFIED;
    t[MBKIT_CS_ISO_8859_2] = MBKIT_CS_WINDOWS_1250;
    t[MBKIT_CS_ISO_8859_4] = MBKIT_CS_WINDOWS_1257;
    t[MBKIT_CS_ISO_8859_5] = MBKIT_CS_WINDOWS_1251;
    t[MBKIT_CS_ISO_8859_6] = MBKIT_CS_WINDOWS_1256;
    t[MBKIT_CS_ISO_8859_7] = MBKIT_CS_WINDOWS_1253;
    t[MBKIT_CS_ISO_8859_8] = MBKIT_CS_WINDOWS_1255;
    t[MBKIT_CS_ISO_8859_9] = MBKIT_CS_WINDOWS_1254;
    t[MBKIT_CS_ISO_8859_10] = MBKIT_CS_WINDOWS_1257;
    t[MBKIT_CS_ISO_8859_11] = MBKIT_CS_WINDOWS_874;
    t[MBKIT_CS_ISO_8859_13] = MBKIT_CS_WINDOWS_1257;
    return t;
}();

constexpr uint16_t kLangChinese = 0x04, kLangJapanese = 0x11, kLangKorean = 0x12, kLangThai = 0x1E;

// Chinese splits by sublanguage: 0x0C04 has sublanguage 3 and gives Big5, 0x0804 has 2 and gives
// GB2312.
int codeset_for_language(LANGID langid) {
    unsigned primary = PRIMARYLANGID(langid);
    unsigned sub = SUBLANGID(langid);
    switch (primary) {
        case kLangChinese:
            return (sub == 1 || sub == 3) ? MBKIT_CS_BIG5 : MBKIT_CS_GB2312;
        case kLangJapanese:
            return MBKIT_CS_SHIFT_JIS;
        case kLangKorean:
            return MBKIT_CS_KOREAN_UNIFIED;
        case kLangThai:
            return MBKIT_CS_WINDOWS_874;
        default:
            return MBKIT_CS_WINDOWS_1252;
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
    // A rejected id leaves all state as it was; the previous id is returned either way.
    if (!codeset::valid_id(id)) return previous;
    codeset::g_native.id = id;
    codeset::g_native.initialised = true;
    // A maximum of 0 (ISO-2022, UTF-16) clears the flag, just as 1 does.
    codeset::g_table.multibyte = codeset::g_table.by_id[id]->max_char_length > 1;
    if (id == codeset::kUtf8Id) ucnv_setDefaultName("UTF-8");
    return previous;
}

extern "C" MBKIT_API int mbgetcodeset(void) {
    if (codeset::g_native.initialised) return codeset::g_native.id;
    mbsetcodeset(codeset::codeset_for_language(win::GetUserDefaultLangID()));
    UErrorCode status = U_ZERO_ERROR;
    // Reached only when no codeset was set beforehand; after an earlier mbsetcodeset the collator
    // stays null, as it does if ucol_open fails.
    codeset::g_native.collator = ucol_open(nullptr, &status);
    return codeset::g_native.id;
}
