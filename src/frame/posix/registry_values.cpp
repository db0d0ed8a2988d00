// Values of the registry store.
#include "frame/posix/registry_values.h"

#include "frame/posix/registry_keys.h"

namespace mbkit::win::posix::reg {

namespace {

// Opens the transaction for a value call on hkey, checking the handle's
// rights and that its key still exists.
LSTATUS begin(HKEY hkey, REGSAM needed, bool writing, Transaction &txn, KeyRef &ref) {
    // The handle is resolved first because ref.store, which resolve_key fills, picks the store the
    // transaction opens; a handle that fails here starts no transaction.
    if (LSTATUS rc = resolve_key(hkey, needed, ref); rc != ERROR_SUCCESS) return rc;
    LSTATUS rc = writing ? txn.begin_write(ref.store) : txn.begin_read(ref.store);
    if (rc != ERROR_SUCCESS) return rc;
    // Checked inside the open transaction, so the answer belongs to the same view of the store
    // that the caller's statement then uses.
    return check_live(txn, ref.node);
}

}  // namespace

LSTATUS get_value(HKEY hkey, const WCHAR *name, ValueEntry &value) {
    Name key;
    if (LSTATUS rc = make_value_name(name, key); rc != ERROR_SUCCESS) return rc;
    Transaction txn;
    KeyRef ref;
    if (LSTATUS rc = begin(hkey, KEY_QUERY_VALUE, false, txn, ref); rc != ERROR_SUCCESS) return rc;
    // A read can begin with success and still have missing() true. That counts as no such value
    // and is answered before a statement is built on txn.db().
    if (txn.missing()) return ERROR_FILE_NOT_FOUND;
    Statement st(txn.db(),
                 "SELECT name, type, data FROM key_values WHERE key = ?1 AND folded = ?2");
    st.bind(1, ref.node).bind(2, key.folded);
    int rc = st.step();
    if (rc == SQLITE_DONE) return ERROR_FILE_NOT_FOUND;
    if (rc != SQLITE_ROW) return txn.status(rc);
    value.name = from_le_bytes(st.blob_at(0));
    value.type = static_cast<DWORD>(st.int_at(1));
    value.data = st.blob_at(2);
    return ERROR_SUCCESS;
}

LSTATUS set_value(HKEY hkey, const WCHAR *name, DWORD type, std::string_view data) {
    Name key;
    if (LSTATUS rc = make_value_name(name, key); rc != ERROR_SUCCESS) return rc;
    Transaction txn;
    KeyRef ref;
    if (LSTATUS rc = begin(hkey, KEY_SET_VALUE, true, txn, ref); rc != ERROR_SUCCESS) return rc;
    // A value written again keeps its place and the spelling of its name.
    Statement st(
        txn.db(),
        "INSERT INTO key_values(key, name, folded, type, data) VALUES(?1, ?2, ?3, ?4, ?5)"
        " ON CONFLICT(key, folded) DO UPDATE SET type = excluded.type, data = excluded.data");
    // DWORD is unsigned, so widening keeps large types positive: 0xFFFFFFFF is bound as
    // 4294967295, not -1.
    st.bind(1, ref.node).bind(2, key.stored).bind(3, key.folded).bind(4, int64_t{type});
    st.bind(5, data);
    if (int rc = st.step(); rc != SQLITE_DONE) return txn.status(rc);
    // Shares the insert's transaction, so commit is reached only when both the value and the key's
    // update have succeeded.
    if (LSTATUS rc = touch_key(txn, ref.node); rc != ERROR_SUCCESS) return rc;
    return txn.commit();
}

LSTATUS delete_value(HKEY hkey, const WCHAR *name) {
    Name key;
    if (LSTATUS rc = make_value_name(name, key); rc != ERROR_SUCCESS) return rc;
    Transaction txn;
    KeyRef ref;
    if (LSTATUS rc = begin(hkey, KEY_SET_VALUE, true, txn, ref); rc != ERROR_SUCCESS) return rc;
    Statement st(txn.db(), "DELETE FROM key_values WHERE key = ?1 AND folded = ?2");
    st.bind(1, ref.node).bind(2, key.folded);
    if (int rc = st.step(); rc != SQLITE_DONE) return txn.status(rc);
    // A DELETE that matches no row also ends in SQLITE_DONE, so only the change count tells an
    // absent value. It covers the connection's latest change, so read it before touch_key runs.
    if (sqlite3_changes(txn.db()) == 0) return ERROR_FILE_NOT_FOUND;
    if (LSTATUS rc = touch_key(txn, ref.node); rc != ERROR_SUCCESS) return rc;
    return txn.commit();
}

// Each call opens its own transaction and index is a position at that moment. After the value at 0
// is deleted, the one that was at 1 answers to 0, and a loop that goes on with 1 skips it.
LSTATUS enum_value(HKEY hkey, DWORD index, ValueEntry &value) {
    Transaction txn;
    KeyRef ref;
    if (LSTATUS rc = begin(hkey, KEY_QUERY_VALUE, false, txn, ref); rc != ERROR_SUCCESS) return rc;
    if (txn.missing()) return ERROR_NO_MORE_ITEMS;
    Statement st(txn.db(),
                 "SELECT name, type, data FROM key_values WHERE key = ?1"
                 " ORDER BY rowid LIMIT 1 OFFSET ?2");
    // The index is the number of rows to skip: 0 gives the first value, 2 the third. An offset
    // past the end yields no row, hence SQLITE_DONE.
    st.bind(1, ref.node).bind(2, int64_t{index});
    int rc = st.step();
    if (rc == SQLITE_DONE) return ERROR_NO_MORE_ITEMS;
    if (rc != SQLITE_ROW) return txn.status(rc);
    value.name = from_le_bytes(st.blob_at(0));
    value.type = static_cast<DWORD>(st.int_at(1));
    value.data = st.blob_at(2);
    return ERROR_SUCCESS;
}

}  // namespace mbkit::win::posix::reg
