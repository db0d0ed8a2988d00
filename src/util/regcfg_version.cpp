// Registry settings below a product's version key (ordinals 105 and 106):
// failures other than a missing key or value are shown in a message box.
#include <cstring>

#include "frame/winsvc.h"
#include "mbkit/regcfg.h"
#include "util/regcfg_keys.h"

namespace {

namespace win = mbkit::win;
namespace regcfg = mbkit::regcfg;

bool is_text(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

int version_get(const char *product, const char *name, char *out, int size) {
    // A size of 0 or below would turn into a huge unsigned buffer size.
    if (out == nullptr || size <= 0) return 0;
    HKEY key = nullptr;
    if (!regcfg::open_version_key(product, false, key)) return 0;
    DWORD type = 0;
    DWORD read = static_cast<DWORD>(size);
    LSTATUS rc =
        win::RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE *>(out), &read);
    win::RegCloseKey(key);
    if (rc == ERROR_SUCCESS && is_text(type)) {
        // Text must come back terminated: one that fills the buffer without
        // its NUL does not fit; a shorter one gets its NUL.
        if (read >= static_cast<DWORD>(size) && (read == 0 || out[read - 1] != '\0'))
            rc = ERROR_MORE_DATA;
        else if (read < static_cast<DWORD>(size))
            out[read] = '\0';
    }
    regcfg::report(rc, "value", name, regcfg::kLineRead);
    return rc == ERROR_SUCCESS;
}

int version_set(const char *product, const char *name, const char *text) {
    if (text == nullptr) return 0;
    const std::size_t len = std::strlen(text);
    if (len >= 0xFFFFFFFFu) return 0;
    HKEY key = nullptr;
    if (!regcfg::open_version_key(product, true, key)) return 0;
    LSTATUS rc = win::RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(text),
                                     static_cast<DWORD>(len + 1));
    win::RegCloseKey(key);
    regcfg::report(rc, "value", name, regcfg::kLineWrite);
    return rc == ERROR_SUCCESS;
}

}  // namespace

extern "C" MBKIT_API int regcfgversionget(const char *product, const char *name, char *out,
                                          int size) {
    try {
        return version_get(product, name, out, size);
    } catch (...) {
        return 0;
    }
}

extern "C" MBKIT_API int regcfgversionset(const char *product, const char *name, const char *text) {
    try {
        return version_set(product, name, text);
    } catch (...) {
        return 0;
    }
}
