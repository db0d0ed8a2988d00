// Keys of the registry store: handles, lookups along a path, creation in one
// transaction, deletion, information and enumeration.
#include "frame/posix/registry_keys.h"

#include "frame/posix/narrow_text.h"

#include <cstdint>
#include <memory>
#include <new>

namespace mbkit::win::posix::reg {

namespace {

// The predefined roots HKEY_CLASSES_ROOT .. HKEY_USERS, each a separate tree.
constexpr int kRootCount = 4;

bool predefined_root(HKEY hkey, int64_t &node) {
    auto value = static_cast<intptr_t>(reinterpret_cast<uintptr_t>(hkey));
    int64_t index = static_cast<int64_t>(value) - INT32_MIN;
    if (index < 0 || index >= kRootCount) return false;
    node = -(index + 1);
    return true;
}

// Generic rights become the registry's; MAXIMUM_ALLOWED gives what the store
// allows; the 32/64-bit view bits mean nothing here.
REGSAM normalize_rights(REGSAM wanted, const std::string &store) {
    REGSAM rights = wanted & ~(kWow64Bits | GENERIC_READ | GENERIC_WRITE | GENERIC_EXECUTE |
                               GENERIC_ALL | kMaximumAllowed);
    if (wanted & (GENERIC_READ | GENERIC_EXECUTE)) rights |= KEY_READ;
    if (wanted & GENERIC_WRITE) rights |= KEY_WRITE;
    if (wanted & GENERIC_ALL) rights |= KEY_ALL_ACCESS;
    if (wanted & kMaximumAllowed) rights |= store_writable(store) ? KEY_ALL_ACCESS : KEY_READ;
    return rights;
}

bool asks_write(REGSAM rights) {
    return (rights & ~(REGSAM{KEY_READ} | kSynchronize)) != 0;
}

// The child of parent called name, or 0.
LSTATUS find_child(const Transaction &txn, int64_t parent, const Name &name, int64_t &child) {
    child = 0;
    if (txn.missing()) return ERROR_SUCCESS;
    Statement st(txn.db(), "SELECT id FROM keys WHERE parent = ?1 AND folded = ?2");
    st.bind(1, parent).bind(2, name.folded);
    int rc = st.step();
    if (rc == SQLITE_ROW) child = st.int_at(0);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? ERROR_SUCCESS : txn.status(rc);
}

LSTATUS find_path(const Transaction &txn, int64_t from, const std::vector<Name> &names,
                  int64_t &found) {
    found = from;
    for (const Name &name : names) {
        int64_t child = 0;
        if (LSTATUS rc = find_child(txn, found, name, child); rc != ERROR_SUCCESS) return rc;
        if (child == 0) return ERROR_FILE_NOT_FOUND;
        found = child;
    }
    return ERROR_SUCCESS;
}

LSTATUS insert_key(const Transaction &txn, int64_t parent, const Name &name,
                   const std::string &key_class, int64_t &id) {
    Statement st(
        txn.db(),
        "INSERT INTO keys(parent, name, folded, class, written) VALUES(?1, ?2, ?3, ?4, ?5)");
    st.bind(1, parent).bind(2, name.stored).bind(3, name.folded).bind(4, key_class);
    st.bind(5, filetime_now());
    int rc = st.step();
    if (rc != SQLITE_DONE) return txn.status(rc);
    id = sqlite3_last_insert_rowid(txn.db());
    return touch_key(txn, parent);
}

LSTATUS new_handle(KeyRef ref, PHKEY result) {
    try {
        void *h = handle_open(HandleKind::Key, std::make_shared<KeyObject>(std::move(ref)));
        if (h == nullptr) return ERROR_OUTOFMEMORY;
        *result = static_cast<HKEY>(h);
        return ERROR_SUCCESS;
    } catch (const std::bad_alloc &) {
        return ERROR_OUTOFMEMORY;
    }
}

LSTATUS has_subkeys(const Transaction &txn, int64_t node, bool &any) {
    Statement st(txn.db(), "SELECT 1 FROM keys WHERE parent = ?1 LIMIT 1");
    st.bind(1, node);
    int rc = st.step();
    any = rc == SQLITE_ROW;
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? ERROR_SUCCESS : txn.status(rc);
}

// Runs a one-row statement about node; fills nothing when it has no row.
template <typename Fill>
LSTATUS one_row(const Transaction &txn, const char *sql, int64_t node, Fill fill) {
    Statement st(txn.db(), sql);
    st.bind(1, node);
    int rc = st.step();
    if (rc == SQLITE_ROW) fill(st);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? ERROR_SUCCESS : txn.status(rc);
}

DWORD as_dword(int64_t v) {
    return v < 0 ? 0 : v > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<DWORD>(v);
}

}  // namespace

LSTATUS resolve_key(HKEY hkey, KeyRef &ref) {
    int64_t root = 0;
    if (predefined_root(hkey, root)) {
        ref = KeyRef{store_path(), root, KEY_ALL_ACCESS};
        return ERROR_SUCCESS;
    }
    auto key = handle_get_as<KeyObject>(hkey, HandleKind::Key);
    if (!key) return ERROR_INVALID_HANDLE;
    ref = key->ref;
    return ERROR_SUCCESS;
}

LSTATUS resolve_key(HKEY hkey, REGSAM needed, KeyRef &ref) {
    if (LSTATUS rc = resolve_key(hkey, ref); rc != ERROR_SUCCESS) return rc;
    return (ref.rights & needed) == needed ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

LSTATUS check_live(const Transaction &txn, int64_t node) {
    if (node < 0) return ERROR_SUCCESS;
    if (txn.missing()) return ERROR_KEY_DELETED;
    bool live = false;
    LSTATUS rc = one_row(txn, "SELECT 1 FROM keys WHERE id = ?1", node,
                         [&](const Statement &) { live = true; });
    if (rc != ERROR_SUCCESS) return rc;
    return live ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

LSTATUS touch_key(const Transaction &txn, int64_t node) {
    if (node < 0) return ERROR_SUCCESS;
    Statement st(txn.db(), "UPDATE keys SET written = ?2 WHERE id = ?1");
    st.bind(1, node).bind(2, filetime_now());
    int rc = st.step();
    return rc == SQLITE_DONE ? ERROR_SUCCESS : txn.status(rc);
}

LSTATUS open_key(HKEY parent, const WCHAR *subkey, REGSAM wanted, PHKEY result) {
    if (result == nullptr) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    KeyRef from;
    if (LSTATUS rc = resolve_key(parent, from); rc != ERROR_SUCCESS) return rc;
    std::vector<Name> names;
    if (LSTATUS rc = split_key_path(subkey, names); rc != ERROR_SUCCESS) return rc;
    Transaction txn;
    if (LSTATUS rc = txn.begin_read(from.store); rc != ERROR_SUCCESS) return rc;
    if (LSTATUS rc = check_live(txn, from.node); rc != ERROR_SUCCESS) return rc;
    int64_t node = 0;
    if (LSTATUS rc = find_path(txn, from.node, names, node); rc != ERROR_SUCCESS) return rc;
    REGSAM rights = normalize_rights(wanted, from.store);
    if (asks_write(rights) && !store_writable(from.store)) return ERROR_ACCESS_DENIED;
    return new_handle(KeyRef{from.store, node, rights}, result);
}

LSTATUS create_key(HKEY parent, const WCHAR *subkey, const WCHAR *key_class, REGSAM wanted,
                   PHKEY result, LPDWORD disposition) {
    if (result == nullptr) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    KeyRef from;
    if (LSTATUS rc = resolve_key(parent, from); rc != ERROR_SUCCESS) return rc;
    std::vector<Name> names;
    if (LSTATUS rc = split_key_path(subkey, names); rc != ERROR_SUCCESS) return rc;
    REGSAM rights = normalize_rights(wanted, from.store);
    const bool writable = store_writable(from.store);
    if (asks_write(rights) && !writable) return ERROR_ACCESS_DENIED;
    Transaction txn;
    LSTATUS rc = writable ? txn.begin_write(from.store) : txn.begin_read(from.store);
    if (rc != ERROR_SUCCESS) return rc;
    if (rc = check_live(txn, from.node); rc != ERROR_SUCCESS) return rc;
    const std::string stored_class =
        to_le_bytes(key_class ? std::u16string_view(key_class, wide_length(key_class)) : u"");
    int64_t node = from.node;
    bool created = false;
    for (std::size_t i = 0; i < names.size(); ++i) {
        int64_t child = 0;
        if (rc = find_child(txn, node, names[i], child); rc != ERROR_SUCCESS) return rc;
        if (child == 0) {
            // Creating needs a writable store and, directly below the
            // caller's key, the handle's right to create subkeys.
            if (!writable || (node == from.node && (from.rights & KEY_CREATE_SUB_KEY) == 0))
                return ERROR_ACCESS_DENIED;
            const bool last = i + 1 == names.size();
            rc = insert_key(txn, node, names[i], last ? stored_class : std::string(), child);
            if (rc != ERROR_SUCCESS) return rc;
            created = true;
        }
        node = child;
    }
    if (rc = txn.commit(); rc != ERROR_SUCCESS) return rc;
    if (rc = new_handle(KeyRef{from.store, node, rights}, result); rc != ERROR_SUCCESS) return rc;
    if (disposition != nullptr)
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
}

LSTATUS delete_key(HKEY parent, const WCHAR *subkey) {
    if (subkey == nullptr) return ERROR_INVALID_PARAMETER;
    KeyRef from;
    if (LSTATUS rc = resolve_key(parent, from); rc != ERROR_SUCCESS) return rc;
    std::vector<Name> names;
    if (LSTATUS rc = split_key_path(subkey, names); rc != ERROR_SUCCESS) return rc;
    Transaction txn;
    if (LSTATUS rc = txn.begin_write(from.store); rc != ERROR_SUCCESS) return rc;
    if (LSTATUS rc = check_live(txn, from.node); rc != ERROR_SUCCESS) return rc;
    int64_t node = 0;
    if (LSTATUS rc = find_path(txn, from.node, names, node); rc != ERROR_SUCCESS) return rc;
    bool any = false;
    if (LSTATUS rc = has_subkeys(txn, node, any); rc != ERROR_SUCCESS) return rc;
    // Roots stay; a key with subkeys is deleted only after them.
    if (node < 0 || any) return ERROR_ACCESS_DENIED;
    int64_t above = 0;
    LSTATUS rc = one_row(txn, "SELECT parent FROM keys WHERE id = ?1", node,
                         [&](const Statement &st) { above = st.int_at(0); });
    if (rc != ERROR_SUCCESS) return rc;
    for (const char *sql :
         {"DELETE FROM key_values WHERE key = ?1", "DELETE FROM keys WHERE id = ?1"}) {
        Statement st(txn.db(), sql);
        st.bind(1, node);
        if (int step = st.step(); step != SQLITE_DONE) return txn.status(step);
    }
    if (rc = touch_key(txn, above); rc != ERROR_SUCCESS) return rc;
    return txn.commit();
}

LSTATUS query_key_info(HKEY hkey, KeyInfo &info) {
    KeyRef ref;
    if (LSTATUS rc = resolve_key(hkey, KEY_QUERY_VALUE, ref); rc != ERROR_SUCCESS) return rc;
    Transaction txn;
    if (LSTATUS rc = txn.begin_read(ref.store); rc != ERROR_SUCCESS) return rc;
    if (LSTATUS rc = check_live(txn, ref.node); rc != ERROR_SUCCESS) return rc;
    info = KeyInfo{};
    if (txn.missing()) return ERROR_SUCCESS;
    LSTATUS rc = one_row(txn, "SELECT class, written FROM keys WHERE id = ?1", ref.node,
                         [&](const Statement &st) {
                             info.key_class = from_le_bytes(st.blob_at(0));
                             info.written = st.int_at(1);
                         });
    if (rc != ERROR_SUCCESS) return rc;
    rc = one_row(txn,
                 "SELECT count(*), max(length(name)) / 2, max(length(class)) / 2"
                 " FROM keys WHERE parent = ?1",
                 ref.node, [&](const Statement &st) {
                     info.subkeys = as_dword(st.int_at(0));
                     info.max_subkey_name = as_dword(st.int_at(1));
                     info.max_subkey_class = as_dword(st.int_at(2));
                 });
    if (rc != ERROR_SUCCESS) return rc;
    return one_row(txn,
                   "SELECT count(*), max(length(name)) / 2, max(length(data))"
                   " FROM key_values WHERE key = ?1",
                   ref.node, [&](const Statement &st) {
                       info.values = as_dword(st.int_at(0));
                       info.max_value_name = as_dword(st.int_at(1));
                       info.max_value_data = as_dword(st.int_at(2));
                   });
}

LSTATUS enum_subkey(HKEY hkey, DWORD index, SubkeyEntry &entry) {
    KeyRef ref;
    if (LSTATUS rc = resolve_key(hkey, KEY_ENUMERATE_SUB_KEYS, ref); rc != ERROR_SUCCESS) return rc;
    Transaction txn;
    if (LSTATUS rc = txn.begin_read(ref.store); rc != ERROR_SUCCESS) return rc;
    if (LSTATUS rc = check_live(txn, ref.node); rc != ERROR_SUCCESS) return rc;
    if (txn.missing()) return ERROR_NO_MORE_ITEMS;
    Statement st(txn.db(),
                 "SELECT name, class, written FROM keys WHERE parent = ?1"
                 " ORDER BY folded LIMIT 1 OFFSET ?2");
    st.bind(1, ref.node).bind(2, int64_t{index});
    int rc = st.step();
    if (rc == SQLITE_DONE) return ERROR_NO_MORE_ITEMS;
    if (rc != SQLITE_ROW) return txn.status(rc);
    entry.name = from_le_bytes(st.blob_at(0));
    entry.key_class = from_le_bytes(st.blob_at(1));
    entry.written = st.int_at(2);
    return ERROR_SUCCESS;
}

void put_filetime(int64_t time, PFILETIME out) {
    if (out == nullptr) return;
    auto t = static_cast<uint64_t>(time < 0 ? 0 : time);
    out->dwLowDateTime = static_cast<DWORD>(t & 0xFFFFFFFFu);
    out->dwHighDateTime = static_cast<DWORD>(t >> 32);
}

}  // namespace mbkit::win::posix::reg
