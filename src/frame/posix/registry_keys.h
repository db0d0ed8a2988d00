// Keys of the registry store, with UTF-16 names: the key handle object,
// opening, creating and deleting keys, key information and enumeration.
// The wide (W) entry points are thin layers over these; the narrow (A)
// ones convert names through the ANSI code page first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/posix/handle_table.h"
#include "frame/posix/registry_names.h"
#include "frame/posix/registry_store.h"

namespace mbkit::win::posix::reg {

// Access rights the registry knows besides those of wintypes.h.
inline constexpr REGSAM kDelete = 0x00010000;
inline constexpr REGSAM kSynchronize = 0x00100000;
inline constexpr REGSAM kMaximumAllowed = 0x02000000;
inline constexpr REGSAM kWow64Bits = 0x00000300;

// What a key handle stands for: a key of one store (by its row id; the
// roots are negative numbers) and the rights it was opened with. A key
// deleted meanwhile answers ERROR_KEY_DELETED.
struct KeyRef {
    std::string store;
    int64_t node = 0;
    REGSAM rights = 0;
};

class KeyObject : public HandleObject {
  public:
    explicit KeyObject(KeyRef ref) : ref(std::move(ref)) {}
    // The key lives in the store; closing the handle releases nothing else.
    ~KeyObject() override = default;
    const KeyRef ref;
};

// The key behind hkey: a predefined root (full rights, the current store)
// or a live key handle; ERROR_INVALID_HANDLE otherwise.
LSTATUS resolve_key(HKEY hkey, KeyRef &ref);

// resolve_key, then ERROR_ACCESS_DENIED unless the handle holds `needed`.
LSTATUS resolve_key(HKEY hkey, REGSAM needed, KeyRef &ref);

// ERROR_KEY_DELETED when node is a key that no longer exists.
LSTATUS check_live(const Transaction &txn, int64_t node);

// Sets last-write time of a key (roots have none).
LSTATUS touch_key(const Transaction &txn, int64_t node);

LSTATUS open_key(HKEY parent, const WCHAR *subkey, REGSAM wanted, PHKEY result);
LSTATUS create_key(HKEY parent, const WCHAR *subkey, const WCHAR *key_class, REGSAM wanted,
                   PHKEY result, LPDWORD disposition);
LSTATUS delete_key(HKEY parent, const WCHAR *subkey);

struct KeyInfo {
    std::u16string key_class;
    DWORD subkeys = 0, max_subkey_name = 0, max_subkey_class = 0;  // units
    DWORD values = 0, max_value_name = 0;                          // units
    DWORD max_value_data = 0;                                      // bytes
    int64_t written = 0;                                           // FILETIME
};
LSTATUS query_key_info(HKEY hkey, KeyInfo &info);

struct SubkeyEntry {
    std::u16string name, key_class;
    int64_t written = 0;
};
// Subkeys in the order of their case-folded names; ERROR_NO_MORE_ITEMS past
// the last.
LSTATUS enum_subkey(HKEY hkey, DWORD index, SubkeyEntry &entry);

void put_filetime(int64_t time, PFILETIME out);

}  // namespace mbkit::win::posix::reg
