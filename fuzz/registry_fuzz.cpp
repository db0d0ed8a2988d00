// The registry's value paths over arbitrary names, types, sizes and data,
// through the narrow and wide forms: no crash, no write past a caller's
// buffer, sizes as reported, and non-text data read back as written.
//
// Input: op (1 byte), type (4), buffer size (2), name length (1), the name
// (UTF-8, also used as a key path below the root), then the data.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "frame/posix/narrow_text.h"
#include "frame/winsvc.h"

namespace {

namespace win = mbkit::win;

constexpr unsigned char kSentinel = 0xA5;

void check(bool ok) {
    if (!ok) std::abort();
}

// Reads the value into a buffer of room bytes followed by sentinels.
void query(HKEY key, const std::string &name, const std::u16string &wname, bool wide, DWORD room) {
    std::vector<unsigned char> buf(room + 16, kSentinel);
    DWORD size = room, type = 0;
    LSTATUS rc = wide ? win::RegQueryValueExW(key, wname.c_str(), nullptr, &type, buf.data(), &size)
                      : win::RegQueryValueExA(key, name.c_str(), nullptr, &type, buf.data(), &size);
    if (rc == ERROR_SUCCESS) check(size <= room);
    if (rc == ERROR_MORE_DATA) check(size > room);
    for (std::size_t i = room; i < buf.size(); ++i)
        check(buf[i] == kSentinel);
}

std::string g_store;

void remove_store() {
    ::unlink(g_store.c_str());
    ::unlink((g_store + "-journal").c_str());
}

}  // namespace

// A store of this run's own, in memory-backed /dev/shm when there is one
// (every write commits to disk), removed at exit.
extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    const char *folder = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    g_store = std::string(folder) + "/mbkit-registry-fuzz-" + std::to_string(::getpid()) + ".db";
    std::atexit(remove_store);
    ::setenv("MBKIT_REGISTRY", g_store.c_str(), 1);
    ::setenv("MBKIT_ACP", "65001", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 8 || size > 4096) return 0;
    const uint8_t op = data[0];
    DWORD type;
    std::memcpy(&type, data + 1, 4);
    const DWORD room = static_cast<DWORD>(data[5] | (data[6] << 8));
    const std::size_t name_len = std::min<std::size_t>(data[7], size - 8);
    std::string name(reinterpret_cast<const char *>(data + 8), name_len);
    name = name.substr(0, std::strlen(name.c_str()));
    const std::string value(reinterpret_cast<const char *>(data + 8 + name_len),
                            size - 8 - name_len);
    const std::u16string wname = mbkit::win::posix::utf8_to_wide(name.c_str()).value_or(u"");

    HKEY key = nullptr;
    if (win::RegCreateKeyExA(HKEY_CURRENT_USER, (op & 4) ? name.c_str() : "Fuzz", 0, nullptr, 0,
                             KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return 0;
    const bool wide = op & 1;
    const auto *bytes = reinterpret_cast<const BYTE *>(value.data());
    const auto count = static_cast<DWORD>(value.size());
    LSTATUS rc = wide ? win::RegSetValueExW(key, wname.c_str(), 0, type, bytes, count)
                      : win::RegSetValueExA(key, name.c_str(), 0, type, bytes, count);
    if (rc == ERROR_SUCCESS) {
        query(key, name, wname, op & 2, room);
        const bool text = type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
        if (!text) {
            // Other types pass as bytes through either form.
            std::vector<unsigned char> back(value.size() + 1);
            DWORD got = static_cast<DWORD>(back.size());
            check(win::RegQueryValueExW(key, wname.c_str(), nullptr, nullptr, back.data(), &got) ==
                  ERROR_SUCCESS);
            check(got == value.size() && std::memcmp(back.data(), value.data(), got) == 0);
        }
        char enum_name[64];
        DWORD enum_len = room % sizeof enum_name, enum_size = room;
        std::vector<unsigned char> enum_data(room + 1, kSentinel);
        win::RegEnumValueA(key, 0, enum_name, &enum_len, nullptr, nullptr, enum_data.data(),
                           &enum_size);
        check(enum_data[room] == kSentinel);
        win::RegDeleteValueW(key, wname.c_str());
    }
    win::RegCloseKey(key);
    if (op & 4) win::RegDeleteKeyA(HKEY_CURRENT_USER, name.c_str());
    return 0;
}
