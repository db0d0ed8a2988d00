// The message catalog: one catalog module per process, found by the user's
// language and loaded on the first successful catload, and its messages by
// set and number with a default text to fall back on.
//
// The loaded flag and the module handle are atomics: catgetmessage reads
// them without the catalog lock. The handle is stored (release) before the
// flag, and read (acquire) after it.
#include <atomic>
#include <cstring>

#include "frame/state.h"
#include "frame/winsvc.h"
#include "mbkit/catalog.h"
#include "util/catalog_format.h"
#include "util/catalog_names.h"

namespace mbkit::util {

namespace {

std::atomic<bool> g_catalog_loaded{false};
std::atomic<HMODULE> g_catalog_module{nullptr};

constexpr DWORD kMessageFlags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_HMODULE;
constexpr DWORD kCatalogLanguage = LANG_USER_DEFAULT;
constexpr DWORD kSetBase = 16777216;

class CatalogLock {
  public:
    CatalogLock() { win::EnterCriticalSection(&frame::g_catalog_lock); }
    ~CatalogLock() { win::LeaveCriticalSection(&frame::g_catalog_lock); }
    CatalogLock(const CatalogLock &) = delete;
    CatalogLock &operator=(const CatalogLock &) = delete;
};

HMODULE load_catalog_module(const char *name) {
    std::string language = catalog_language();
    for (const std::string &file :
         catalog_module_names(catalog_prefix(name), language, frame::utf8_mode())) {
        // The names are plain ASCII: the narrow routine serves both modes.
        if (HMODULE module = win::LoadLibraryExA(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE))
            return module;
    }
    return nullptr;
}

// The length of text without the line break that closes a catalog
// message (CR LF or a lone LF), when it is there.
std::size_t without_line_break(const char *text, std::size_t n) {
    if (n >= 2 && text[n - 2] == '\r' && text[n - 1] == '\n') return n - 2;
    if (n >= 1 && text[n - 1] == '\n') return n - 1;
    return n;
}

char *catalog_text(unsigned int set, int number) {
    HMODULE module = g_catalog_module.load(std::memory_order_acquire);
    DWORD id = static_cast<DWORD>(number) | (set * 65536u + kSetBase);
    char *text = nullptr;
    DWORD n = catalog_format_message(kMessageFlags, module, id, kCatalogLanguage,
                                     reinterpret_cast<LPSTR>(&text), 1, nullptr);
    if (text == nullptr) return nullptr;
    std::size_t keep = without_line_break(text, strnlen(text, n));
    if (keep == 0) {  // nothing before the line break: the default stands in
        win::LocalFree(text);
        return nullptr;
    }
    text[keep] = '\0';
    return text;
}

char *copy_default(const char *deftext) {
    if (deftext == nullptr) return nullptr;
    std::size_t size = std::strlen(deftext) + 1;
    auto *copy = static_cast<char *>(win::LocalAlloc(LMEM_FIXED, size));
    if (copy != nullptr) std::memcpy(copy, deftext, size);
    return copy;
}

}  // namespace

}  // namespace mbkit::util

using namespace mbkit;

extern "C" MBKIT_API int catload(const char *name) {
    if (util::g_catalog_loaded.load(std::memory_order_acquire)) return 0;
    if (name == nullptr) return -1;
    try {
        util::CatalogLock lock;
        if (!util::g_catalog_loaded.load(std::memory_order_acquire)) {
            if (HMODULE module = util::load_catalog_module(name)) {
                util::g_catalog_module.store(module, std::memory_order_release);
                util::g_catalog_loaded.store(true, std::memory_order_release);
            }
        }
    } catch (...) {  // out of memory while forming the names: nothing was loaded
    }
    return util::g_catalog_loaded.load(std::memory_order_acquire) ? 0 : -1;
}

extern "C" MBKIT_API int catnop(void) {
    return 0;
}

extern "C" MBKIT_API char *catgetmessage(const void *reserved, unsigned int set, int number,
                                         const char *deftext) {
    (void)reserved;
    try {
        if (util::g_catalog_loaded.load(std::memory_order_acquire)) {
            if (char *text = util::catalog_text(set, number)) return text;
        }
        return util::copy_default(deftext);
    } catch (...) {
        return nullptr;
    }
}
