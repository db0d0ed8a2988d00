// The registry store's file, connections and transactions.
#include "frame/posix/registry_store.h"

#include "frame/posix/posix_layer.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

namespace mbkit::win::posix::reg {

namespace {

// Tables: keys (parent is another key's id, or a negative root number) and
// their values. Names are kept as given (UTF-16LE) beside the lookup form
// (case-folded UTF-16BE, so that byte order is code-unit order).
constexpr const char *kSchema =
    "CREATE TABLE IF NOT EXISTS keys("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " parent INTEGER NOT NULL,"
    " name BLOB NOT NULL,"
    " folded BLOB NOT NULL,"
    " class BLOB NOT NULL,"
    " written INTEGER NOT NULL,"
    " UNIQUE(parent, folded));"
    "CREATE TABLE IF NOT EXISTS key_values("
    " key INTEGER NOT NULL,"
    " name BLOB NOT NULL,"
    " folded BLOB NOT NULL,"
    " type INTEGER NOT NULL,"
    " data BLOB NOT NULL,"
    " UNIQUE(key, folded));"
    "PRAGMA user_version = 1;";

// /a/b.db gives /a, /b.db gives / and a bare b.db gives the current folder. Walking upwards with
// this therefore ends at / or at a dot, which the loops below test for.
std::string parent_folder(const std::string &path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string home_folder() {
    const char *home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return home;
    // The strings of pw point into buf, so the folder is copied into the result before buf goes
    // away. An entry too large for the buffer makes the lookup fail and counts as no home folder.
    std::vector<char> buf(16384);
    struct passwd pw {};
    struct passwd *found = nullptr;
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

bool exists(const std::string &path, struct stat &st) {
    // lstat looks at a symbolic link itself, so a dangling link counts as existing.
    return ::lstat(path.c_str(), &st) == 0;
}

bool may_write_folder(const std::string &folder) {
    // Creating a file in a folder takes write and search permission together. AT_EACCESS checks
    // the effective user, the one that later opens are judged by.
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

LSTATUS status_of_errno(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
        case EROFS:
            return ERROR_ACCESS_DENIED;
        case ENOENT:
        case ENOTDIR:
            return ERROR_PATH_NOT_FOUND;
        case ENOSPC:
            return ERROR_DISK_FULL;
        default:
            return ERROR_CANTWRITE;
    }
}

// Creates the missing folders above path, each with mode 0700.
LSTATUS make_folders(const std::string &path) {
    // Recursion makes the outermost missing folder first: with /h alone existing, /h/x/y/r.db
    // creates /h/x and then /h/x/y. It stops at the nearest existing ancestor.
    std::string folder = parent_folder(path);
    struct stat st {};
    if (exists(folder, st)) return S_ISDIR(st.st_mode) ? ERROR_SUCCESS : ERROR_PATH_NOT_FOUND;
    if (folder == "/" || folder == ".") return ERROR_PATH_NOT_FOUND;
    if (LSTATUS rc = make_folders(folder); rc != ERROR_SUCCESS) return rc;
    // EEXIST means another thread or process made the folder after the check above, which serves
    // as well.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return status_of_errno(errno);
    return ERROR_SUCCESS;
}

// Creates the store's file with mode 0600 unless it exists, so SQLite never
// creates it with its own (wider) default mode.
LSTATUS make_file(const std::string &path) {
    // O_EXCL makes creation atomic: of two first writers one creates the file and the other gets
    // EEXIST, treated below as success. An existing file keeps its mode.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) {
        ::close(fd);
        return ERROR_SUCCESS;
    }
    return errno == EEXIST ? ERROR_SUCCESS : status_of_errno(errno);
}

}  // namespace

std::string store_path() {
    const char *explicit_path = std::getenv("MBKIT_REGISTRY");
    if (explicit_path != nullptr && explicit_path[0] != '\0') return explicit_path;
    const char *state = std::getenv("XDG_STATE_HOME");
    // The XDG rules ignore relative settings.
    if (state != nullptr && state[0] == '/') return std::string(state) + "/mbkit/registry.db";
    std::string home = home_folder();
    if (home.empty()) return {};
    return home + "/.local/state/mbkit/registry.db";
}

bool store_writable(const std::string &path) {
    if (path.empty()) return false;
    struct stat st {};
    std::string folder = parent_folder(path);
    // Write access to the file alone is not enough, since SQLite creates the rollback journal
    // beside it.
    if (::stat(path.c_str(), &st) == 0)
        return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 &&
               may_write_folder(folder);
    // Climbs to the nearest existing ancestor, where make_folders would have to start. After the
    // loop st describes that ancestor, so the final test needs no further lookup.
    while (!exists(folder, st)) {
        if (folder == "/" || folder == ".") return false;
        folder = parent_folder(folder);
    }
    return S_ISDIR(st.st_mode) && may_write_folder(folder);
}

LSTATUS status_of(int sqlite_rc, bool writing) {
    // The low byte is the primary code. Connections report extended codes, such as 517 for
    // SQLITE_BUSY_SNAPSHOT, and 517 & 0xFF is 5, SQLITE_BUSY.
    switch (sqlite_rc & 0xFF) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE:
            return ERROR_SUCCESS;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return ERROR_LOCK_VIOLATION;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return ERROR_ACCESS_DENIED;
        case SQLITE_CANTOPEN:
            return writing ? ERROR_ACCESS_DENIED : ERROR_CANTOPEN;
        case SQLITE_NOMEM:
            return ERROR_OUTOFMEMORY;
        case SQLITE_FULL:
            return ERROR_DISK_FULL;
        case SQLITE_TOOBIG:
            return ERROR_INVALID_PARAMETER;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return ERROR_BADDB;
        default:
            return kErrorRegistryIoFailed;
    }
}

int64_t filetime_now() {
    using namespace std::chrono;
    auto since_1970 = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    // Nanoseconds divided by 100 give FILETIME ticks; the constant is the 11644473600 seconds from
    // 1601 to 1970 in those ticks. The start of 1970 thus maps to exactly the constant.
    return since_1970 / 100 + 116444736000000000LL;
}

// ---- Statement ----

Statement::Statement(sqlite3 *db, const char *sql) {
    // A failed prepare does not throw; its code is kept and comes back from step(), so callers can
    // chain bind calls and check once.
    prepare_rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    if (prepare_rc_ != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

// The first bind error sticks: later binds are skipped and step() returns that error without
// running the statement with a parameter unset.
Statement &Statement::bind(int index, int64_t value) {
    if (stmt_ != nullptr && bind_rc_ == SQLITE_OK)
        bind_rc_ = sqlite3_bind_int64(stmt_, index, value);
    return *this;
}

// SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the view may refer to a
// temporary that is gone by step().
Statement &Statement::bind(int index, std::string_view bytes) {
    // A null pointer would bind NULL; an empty BLOB needs a real one.
    const char *data = bytes.empty() ? "" : bytes.data();
    if (stmt_ != nullptr && bind_rc_ == SQLITE_OK)
        bind_rc_ = sqlite3_bind_blob64(stmt_, index, data, bytes.size(), SQLITE_TRANSIENT);
    return *this;
}

int Statement::step() {
    // SQL holding no statement prepares successfully with a null handle; SQLITE_MISUSE keeps that
    // from looking like success.
    if (stmt_ == nullptr) return prepare_rc_ == SQLITE_OK ? SQLITE_MISUSE : prepare_rc_;
    if (bind_rc_ != SQLITE_OK) return bind_rc_;
    return sqlite3_step(stmt_);
}

int64_t Statement::int_at(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

std::string Statement::blob_at(int column) const {
    // The pointer belongs to SQLite and lasts until the next step or finalize, hence the copy.
    // NULL and an empty BLOB both read as an empty string.
    const void *data = sqlite3_column_blob(stmt_, column);
    int n = sqlite3_column_bytes(stmt_, column);
    if (data == nullptr || n <= 0) return {};
    return std::string(static_cast<const char *>(data), static_cast<std::size_t>(n));
}

// ---- Transaction ----

Transaction::~Transaction() {
    if (db_ == nullptr) return;
    // Rollback must come before the close. fork_guard_ is a member and is destroyed after this
    // body, so it covers both.
    if (open_txn_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db_);
}

LSTATUS Transaction::status(int sqlite_rc) const {
    return status_of(sqlite_rc, writing_);
}

LSTATUS Transaction::open(const std::string &path, int flags) {
    // Taken before the connection exists, so that a fork() cannot fall between opening and
    // guarding.
    fork_guard_.emplace();
    int rc = sqlite3_open_v2(path.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails. The system error must be read
        // from it before the close below releases it.
        int error = db_ != nullptr ? sqlite3_system_errno(db_) : 0;
        sqlite3_close_v2(db_);
        db_ = nullptr;
        if ((rc & 0xFF) == SQLITE_CANTOPEN && (error == EACCES || error == EPERM))
            return ERROR_ACCESS_DENIED;
        return status(rc);
    }
    // SQLite keeps this pointer for the callback, so the object must stay at its address while
    // connected; the deleted copy operations see to that.
    sqlite3_busy_handler(db_, &Transaction::wait_for_lock, this);
    sqlite3_extended_result_codes(db_, 1);
    return ERROR_SUCCESS;
}

// Waits for another connection's lock in short steps (SQLite's own handler
// sleeps up to 100 ms at a time, far longer than a registry call holds the
// lock), until kBusyTimeoutMs (MBKIT_REGISTRY_TIMEOUT_MS when set) have
// passed since the first attempt.
int Transaction::wait_for_lock(void *self, int attempt) {
    auto *txn = static_cast<Transaction *>(self);
    using namespace std::chrono;
    const int64_t now = duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
    // SQLite passes 0 on the first call for each lock it waits for, which restarts the clock and
    // rereads the limit.
    if (attempt == 0) {
        txn->wait_start_ns_ = now;
        auto ms = env_number("MBKIT_REGISTRY_TIMEOUT_MS").value_or(kBusyTimeoutMs);
        // The cap of one day keeps the product in range: 86400000 ms times 1000000 is 8.64e13 ns,
        // while an unbounded setting could overflow.
        txn->wait_limit_ns_ = static_cast<int64_t>(std::min<unsigned long>(ms, 86400000)) * 1000000;
    }
    // Returning 0 makes SQLite give up with SQLITE_BUSY, which status_of turns into
    // ERROR_LOCK_VIOLATION. A limit of 0 gives up at the first attempt.
    if (now - txn->wait_start_ns_ >= txn->wait_limit_ns_) return 0;
    // The first ten waits are 200 microseconds each, about 2 ms together; after that each is 1 ms.
    std::this_thread::sleep_for(microseconds(attempt < 10 ? 200 : 1000));
    return 1;
}

LSTATUS Transaction::run(const char *sql) {
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? ERROR_SUCCESS : status(rc);
}

LSTATUS Transaction::begin_read(const std::string &path) {
    writing_ = false;
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) {
        // Without this a store behind a folder the process may not search would pass for an empty
        // registry.
        if (!path.empty() && errno == EACCES) return ERROR_ACCESS_DENIED;
        return ERROR_SUCCESS;  // no store yet: nothing below the roots
    }
    if (LSTATUS rc = open(path, SQLITE_OPEN_READONLY); rc != ERROR_SUCCESS) return rc;
    // A plain BEGIN takes no lock yet; the version read below is the first read, and the lookups
    // that follow see the same state of the database.
    if (LSTATUS rc = run("BEGIN"); rc != ERROR_SUCCESS) return rc;
    open_txn_ = true;
    Statement version(db_, "PRAGMA user_version");
    int rc = version.step();
    if (rc != SQLITE_ROW) return status(rc);
    if (version.int_at(0) == 0) {
        // A file created by a writer that has not made its tables yet.
        run("ROLLBACK");
        open_txn_ = false;
        // version is still alive here. sqlite3_close_v2 permits that and frees the connection once
        // the statement is finalized; the null db_ then makes missing() true.
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    return ERROR_SUCCESS;
}

LSTATUS Transaction::begin_write(const std::string &path) {
    writing_ = true;
    if (path.empty()) return ERROR_PATH_NOT_FOUND;
    // Checked before the first creation, so a refused write leaves no new folders or file behind.
    if (!store_writable(path)) return ERROR_ACCESS_DENIED;
    if (LSTATUS rc = make_folders(path); rc != ERROR_SUCCESS) return rc;
    if (LSTATUS rc = make_file(path); rc != ERROR_SUCCESS) return rc;
    if (LSTATUS rc = open(path, SQLITE_OPEN_READWRITE); rc != ERROR_SUCCESS) return rc;
    // SQLite may fall back to read-only when it cannot open a file for writing, and still report
    // success.
    if (sqlite3_db_readonly(db_, "main") == 1) return ERROR_ACCESS_DENIED;
    // IMMEDIATE takes the write lock before the version is read. Of two first writers the second
    // waits, then finds version 1 and skips the schema.
    if (LSTATUS rc = run("BEGIN IMMEDIATE"); rc != ERROR_SUCCESS) return rc;
    open_txn_ = true;
    Statement version(db_, "PRAGMA user_version");
    int rc = version.step();
    if (rc != SQLITE_ROW) return status(rc);
    // Tables and version number belong to the caller's transaction: without commit() they are
    // rolled back together, and the next writer starts again from version 0.
    if (version.int_at(0) == 0) return run(kSchema);
    return ERROR_SUCCESS;
}

LSTATUS Transaction::commit() {
    if (db_ == nullptr || !open_txn_) return ERROR_SUCCESS;
    LSTATUS rc = run("COMMIT");
    // After a failed COMMIT the flag stays set, so the destructor still rolls back.
    if (rc == ERROR_SUCCESS) open_txn_ = false;
    return rc;
}

}  // namespace mbkit::win::posix::reg
