// Registry settings below the server's key (ordinals 101 to 104): read and
// write with the narrow registry routines, fail silently with 0.
#include <cstring>
#include <vector>

#include "frame/winsvc.h"
#include "mbkit/regcfg.h"
#include "util/regcfg_keys.h"

namespace {

namespace win = mbkit::win;
using mbkit::regcfg::server_key_path;

// Reads and writes open a key under HKEY_LOCAL_MACHINE through OpenKey, use it for that one call
// and close it on return, so no state passes between calls. The path comes from server_key_path;
// when that yields none because the path is too long, the call ends before it touches the
// registry. Setting a string opens the key but does not create it, so the key must already exist,
// for example through regcfgcreatekey.
constexpr DWORD kStringBuffer = 512;

// A key opened for one call, closed on every way out.
class OpenKey {
  public:
    OpenKey() = default;
    ~OpenKey() {
        if (key_ != nullptr) win::RegCloseKey(key_);
    }
    // A copy would hold the same handle and close it a second time.
    OpenKey(const OpenKey &) = delete;
    OpenKey &operator=(const OpenKey &) = delete;

    // Meant for one call per object: a second open would overwrite key_ and lose the first handle.
    bool open(const char *subkey, REGSAM rights) {
        auto path = server_key_path(subkey);
        return path && win::RegOpenKeyExA(HKEY_LOCAL_MACHINE, path->c_str(), 0, rights, &key_) ==
                           ERROR_SUCCESS;
    }
    HKEY get() const { return key_; }

  private:
    HKEY key_ = nullptr;
};

// A list closed by an empty name: one NUL for an empty list, else the last
// name's NUL followed by another.
void close_list(std::vector<char> &list) {
    // "a" NUL "b" (3 bytes) gains two NULs, with a NUL after "b" already there it gains one, and a
    // list that ends in two stays as it is.
    const std::size_t n = list.size();
    if (n == 1 && list[0] == '\0') return;
    if (n >= 2 && list[n - 1] == '\0' && list[n - 2] == '\0') return;
    if (n == 0 || list[n - 1] != '\0') list.push_back('\0');
    list.push_back('\0');
}

int get_multistring(const char *subkey, const char *name, char *out, unsigned int *size) {
    OpenKey key;
    if (size == nullptr || !key.open(subkey, KEY_READ)) return 0;
    DWORD type = 0, stored = 0;
    if (win::RegQueryValueExA(key.get(), name, nullptr, &type, nullptr, &stored) != ERROR_SUCCESS ||
        type != REG_MULTI_SZ)
        return 0;
    std::vector<char> list(stored);
    // The first query gave only type and size. The value may change before this one, so the type
    // is tested again and the list is cut to the bytes really read.
    DWORD read = stored;
    if (win::RegQueryValueExA(key.get(), name, nullptr, &type,
                              reinterpret_cast<BYTE *>(list.data()), &read) != ERROR_SUCCESS ||
        type != REG_MULTI_SZ)
        return 0;
    list.resize(read);
    close_list(list);
    // A caller can pass *size 0 to learn the size, closing NULs included, then call again with a
    // buffer that large. On success *size is left as it was.
    if (*size == 0 || *size < list.size()) {
        *size = static_cast<unsigned int>(list.size());
        return 0;
    }
    if (out == nullptr) return 0;
    std::memcpy(out, list.data(), list.size());
    return 1;
}

}  // namespace

extern "C" MBKIT_API int regcfggetstring(const char *subkey, const char *name, char *out) {
    if (out == nullptr) return 0;
    // From here on every failure leaves the caller with an empty string.
    out[0] = '\0';
    // Building the path can throw, and an exception must not leave a C entry point.
    try {
        OpenKey key;
        if (!key.open(subkey, KEY_READ)) return 0;
        char value[kStringBuffer];
        DWORD type = 0, size = kStringBuffer;
        if (win::RegQueryValueExA(key.get(), name, nullptr, &type, reinterpret_cast<BYTE *>(value),
                                  &size) != ERROR_SUCCESS ||
            type != REG_SZ)
            return 0;
        // The text up to its NUL; a value that fills the buffer without one
        // does not fit with its terminator.
        const void *nul = std::memchr(value, '\0', size);
        // Past this test len is at most 511, so out must have room for 512 bytes with the NUL.
        if (nul == nullptr && size >= kStringBuffer) return 0;
        const std::size_t len = nul ? static_cast<const char *>(nul) - value : size;
        std::memcpy(out, value, len);
        out[len] = '\0';
        return 1;
    } catch (...) {
        return 0;
    }
}

extern "C" MBKIT_API int regcfggetmultistring(const char *subkey, const char *name, char *out,
                                              unsigned int *size) {
    try {
        return get_multistring(subkey, name, out, size);
    } catch (...) {
        return 0;
    }
}

extern "C" MBKIT_API int regcfgsetstring(const char *subkey, const char *name, const char *text) {
    if (text == nullptr) return 0;
    try {
        const std::size_t len = std::strlen(text);
        OpenKey key;
        // The length is stored with its NUL, so len + 1 has to fit in a DWORD.
        if (len >= 0xFFFFFFFFu || !key.open(subkey, KEY_SET_VALUE)) return 0;
        return win::RegSetValueExA(key.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE *>(text),
                                   static_cast<DWORD>(len + 1)) == ERROR_SUCCESS;
    } catch (...) {
        return 0;
    }
}

extern "C" MBKIT_API int regcfgcreatekey(const char *subkey) {
    try {
        auto path = server_key_path(subkey);
        HKEY key = nullptr;
        // An existing key is opened instead of created, so repeating the call also returns 1.
        if (!path ||
            win::RegCreateKeyExA(HKEY_LOCAL_MACHINE, path->c_str(), 0, const_cast<char *>(""), 0,
                                 KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
            return 0;
        win::RegCloseKey(key);
        return 1;
    } catch (...) {
        return 0;
    }
}
