/*
 * Wraps the C API so that each prepared statement is finalized by its destructor and the
 * connection is closed by SqliteDb's. A Statement prepared on a closed connection, or whose SQL
 * failed to compile, holds no handle: Ok() is false and Step reports SQLITE_MISUSE. Bind and the
 * column readers pass straight through to SQLite.
 */
#include "experiment/sqlite_db.h"

#include <sqlite3.h>

#include <utility>

namespace movrant::exp {

Statement::Statement(sqlite3* db, std::string_view sql) {
    if (db == nullptr) return;
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

// The moved-from statement is left empty, so its destructor finalizes nothing.
Statement::Statement(Statement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

Statement& Statement::Bind(int index, std::int64_t value) {
    sqlite3_bind_int64(stmt_, index, value);
    return *this;
}

Statement& Statement::Bind(int index, double value) {
    sqlite3_bind_double(stmt_, index, value);
    return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view need not outlive the call.
    sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    return *this;
}

Statement& Statement::BindBlob(int index, std::string_view bytes) {
    // A zero-length blob, not NULL, for an empty text.
    sqlite3_bind_blob64(stmt_, index, bytes.empty() ? "" : bytes.data(), bytes.size(), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::BindNull(int index) {
    sqlite3_bind_null(stmt_, index);
    return *this;
}

int Statement::Step() { return stmt_ == nullptr ? SQLITE_MISUSE : sqlite3_step(stmt_); }

void Statement::Reset() { sqlite3_reset(stmt_); }

std::int64_t Statement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }

double Statement::Real(int column) const { return sqlite3_column_double(stmt_, column); }

std::string Statement::Text(int column) const {
    // Read as a blob so that stored bytes come back unconverted, with sqlite3_column_bytes called
    // after it as SQLite requires for a matching size. NULL and zero-length values give an empty
    // string.
    const void* bytes = sqlite3_column_blob(stmt_, column);
    const int size = sqlite3_column_bytes(stmt_, column);
    if (bytes == nullptr || size <= 0) return {};
    return std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(size));
}

bool Statement::IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

SqliteDb::~SqliteDb() { Close(); }

int SqliteDb::Open(const std::string& uriOrPath, int flags) {
    // Closing any earlier connection first means a second Open does not leak the old handle.
    Close();
    const int rc = sqlite3_open_v2(uriOrPath.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // Keep the code; the handle (if any) goes.
        sqlite3_close_v2(db_);
        db_ = nullptr;
        return rc;
    }
    // Step and Exec then return extended codes such as SQLITE_IOERR_WRITE rather than the plain
    // SQLITE_IOERR.
    sqlite3_extended_result_codes(db_, 1);
    return rc;
}

void SqliteDb::Close() {
    // sqlite3_close_v2 defers the close while statements are still unfinalized instead of failing.
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
}

int SqliteDb::Exec(std::string_view sql) {
    // Copied because a string_view need not be NUL-terminated, and sqlite3_exec needs a C string.
    const std::string text(sql);
    return sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr);
}

std::string SqliteDb::ErrorText() const { return db_ ? sqlite3_errmsg(db_) : "keine Verbindung"; }

int SqliteDb::ExtendedError() const { return db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN; }

int SqliteDb::SystemErrno() const { return db_ ? sqlite3_system_errno(db_) : 0; }

// Autocommit is off exactly while a BEGIN has been neither committed nor rolled back.
bool SqliteDb::InTransaction() const { return db_ != nullptr && sqlite3_get_autocommit(db_) == 0; }

std::int64_t PragmaInt(SqliteDb& db, std::string_view name, std::int64_t fallback) {
    Statement pragma = db.Prepare("PRAGMA " + std::string(name));
    if (!pragma.Ok() || pragma.Step() != SQLITE_ROW) return fallback;
    return pragma.Int(0);
}

}  // namespace movrant::exp
