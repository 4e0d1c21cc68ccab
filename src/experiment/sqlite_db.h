#pragma once
// A thin owner of one SQLite connection and its prepared statements, so the
// rest of the folder never calls sqlite3_finalize or sqlite3_close by hand.
// The connection carries the mutex that every user of it holds while it
// works, because the record committer's thread and the front end's thread
// share it and a transaction must not take in the other thread's statements.
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace movrant::exp {

class Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // False when the SQL did not compile (a missing table or column).
    bool Ok() const { return stmt_ != nullptr; }

    // Parameters count from 1, as in SQLite.
    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, double value);
    Statement& Bind(int index, std::string_view text);
    Statement& BindBlob(int index, std::string_view bytes);
    Statement& BindNull(int index);

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    // Ready for the next binding; the bound values are kept.
    void Reset();

    // Columns count from 0. Text and blobs come back as bytes.
    std::int64_t Int(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
};

class SqliteDb {
public:
    SqliteDb() = default;
    ~SqliteDb();
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    // sqlite3_open_v2 with these flags (SQLITE_OPEN_*); the result code. On
    // failure the connection is closed again.
    int Open(const std::string& uriOrPath, int flags);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }

    // Runs one or more statements without results; the result code.
    int Exec(std::string_view sql);
    Statement Prepare(std::string_view sql) { return Statement(db_, sql); }

    // The last error: SQLite's own text, its extended code and the errno
    // of the system call that failed under it (0 when none).
    std::string ErrorText() const;
    int ExtendedError() const;
    int SystemErrno() const;
    bool InTransaction() const;

    sqlite3* Handle() { return db_; }
    std::mutex& Mutex() { return mutex_; }

private:
    sqlite3* db_ = nullptr;
    std::mutex mutex_;
};

// One "PRAGMA name" whose answer is a single integer; `fallback` when it
// gives none.
std::int64_t PragmaInt(SqliteDb& db, std::string_view name, std::int64_t fallback = -1);

}  // namespace movrant::exp
