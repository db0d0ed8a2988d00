// The registry store of the POSIX layer: one SQLite database holding every
// root's keys and values, at MBKIT_REGISTRY or else
// $XDG_STATE_HOME/mbkit/registry.db ($XDG_STATE_HOME defaulting to
// ~/.local/state). The file (mode 0600, in a folder of mode 0700 when the
// store creates it) appears on the first write; until then every key below a
// root is missing.
//
// Each registry call opens its own connection and runs one transaction on it
// (reads deferred, writes immediate), so any number of threads and processes
// share the store and no connection outlives a call or crosses fork() (a
// fork() waits for the calls in progress, see registry_fork.h). The
// database keeps a rollback journal (never WAL), so a store on a read-only
// file or in a read-only folder still reads. Waiting for another writer ends
// after kBusyTimeoutMs (or MBKIT_REGISTRY_TIMEOUT_MS) with
// ERROR_LOCK_VIOLATION. Names and data reach SQLite
// only as bound parameters.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "frame/posix/registry_fork.h"
#include "mbkit/wintypes.h"

namespace mbkit::win::posix::reg {

inline constexpr int kBusyTimeoutMs = 10000;

// Status codes of the registry that wintypes.h does not name.
inline constexpr LSTATUS kErrorBadPathname = 161;
inline constexpr LSTATUS kErrorRegistryIoFailed = 1016;

// The store's file: MBKIT_REGISTRY when set and not empty, else the default
// location; empty when neither can be found (no home folder).
std::string store_path();

// Whether this process may write the store at path: the file (when it
// exists) and its folder (for the journal) are writable, or the nearest
// existing folder above a missing file is.
bool store_writable(const std::string &path);

// One prepared statement; finalized on destruction.
class Statement {
  public:
    Statement(sqlite3 *db, const char *sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    bool ok() const { return stmt_ != nullptr; }
    int prepare_code() const { return prepare_rc_; }
    Statement &bind(int index, int64_t value);
    Statement &bind(int index, std::string_view bytes);  // as a BLOB, never NULL
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    int64_t int_at(int column) const;
    std::string blob_at(int column) const;

  private:
    sqlite3_stmt *stmt_ = nullptr;
    int prepare_rc_ = SQLITE_OK;
    int bind_rc_ = SQLITE_OK;
};

// A connection for one call, inside one transaction. A store whose file does
// not exist yet opens for reading as `missing()`: every lookup finds nothing.
class Transaction {
  public:
    Transaction() = default;
    ~Transaction();  // rolls back what was not committed, closes the connection
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // Reading: a missing file or an empty database is not an error.
    LSTATUS begin_read(const std::string &path);
    // Writing: creates the folder, the file and the tables when missing.
    // ERROR_ACCESS_DENIED when the process may not write the store.
    LSTATUS begin_write(const std::string &path);
    LSTATUS commit();

    bool missing() const { return db_ == nullptr; }
    sqlite3 *db() const { return db_; }

    // The status for a failed SQLite call on this connection.
    LSTATUS status(int sqlite_rc) const;

  private:
    LSTATUS open(const std::string &path, int flags);
    LSTATUS run(const char *sql);

    static int wait_for_lock(void *self, int attempt);

    std::optional<ForkGuard> fork_guard_;  // while a connection is open
    sqlite3 *db_ = nullptr;
    std::int64_t wait_start_ns_ = 0;  // when this call began waiting for the lock
    std::int64_t wait_limit_ns_ = 0;
    bool open_txn_ = false;
    bool writing_ = false;
};

// The status for an SQLite result code (writing: read-only answers become
// ERROR_ACCESS_DENIED).
LSTATUS status_of(int sqlite_rc, bool writing);

// The current time as a FILETIME count (100 ns since 1601).
int64_t filetime_now();

}  // namespace mbkit::win::posix::reg
