// Codesets, names and the language index derived from the system settings:
// the ANSI code page (GetACP) and the system default language.
#include <cstring>

#include "codeset/name_tables.h"
#include "codeset/names.h"
#include "codeset/native.h"
#include "frame/winsvc.h"
#include "mbkit/codeset.h"

namespace mbkit::codeset {

namespace {

// Scans the table in order, so the first row with this code page wins; null means no row, and both
// callers test for it.
const names::CodePage *find_code_page(unsigned code_page) {
    for (const names::CodePage &row : names::kCodePages)
        if (row.code_page == code_page) return &row;
    return nullptr;
}

}  // namespace

int codeset_for_code_page(unsigned code_page) {
    const names::CodePage *row = find_code_page(code_page);
    return row != nullptr ? row->id : kWesternId;
}

// A UTF-8 native codeset overrides the ANSI code page, but only once g_native is initialised; this
// function does not trigger that itself.
int system_codeset() {
    if (codeset::g_native.initialised && codeset::g_native.id == kUtf8Id) return kUtf8Id;
    return codeset_for_code_page(win::GetACP());
}

}  // namespace mbkit::codeset

using namespace mbkit;

// The caller provides room for the name and its NUL, since no size is passed; an unlisted code
// page gives an empty string.
extern "C" MBKIT_API void mbacpname(const void *, char *out) {
    if (out == nullptr) return;
    const codeset::names::CodePage *row = codeset::find_code_page(win::GetACP());
    std::strcpy(out, row != nullptr ? row->short_name : "");
}

extern "C" MBKIT_API void mbnativename(const void *reserved, char *out) {
    codeset::lazy_init_guard();
    if (out == nullptr) return;
    if (codeset::native_id() == codeset::kUtf8Id) {
        std::strcpy(out, "UTF-8");
        return;
    }
    // Any other native codeset is reported by the ANSI code page's name, not its own id.
    mbacpname(reserved, out);
}

extern "C" MBKIT_API int mbsystemcodeset(void) {
    return codeset::system_codeset();
}

// Unlike mbsystemcodeset, ignores a UTF-8 native codeset.
extern "C" MBKIT_API int mbacpcodeset(void) {
    codeset::lazy_init_guard();
    return codeset::codeset_for_code_page(win::GetACP());
}

// Compares the whole LANGID, so a sublanguage without its own row yields 0.
extern "C" MBKIT_API int mbsystemlanguage(void) {
    LANGID langid = win::GetSystemDefaultLangID();
    for (const codeset::names::LanguageRow &row : codeset::names::kLanguages)
        if (row.langid == langid) return row.index;
    return 0;
}
