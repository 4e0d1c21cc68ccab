#pragma once
// The SQL that puts a batch of kept records into the file: one transaction
// per batch, the records and each run's count and time of last write
// together, so the count never disagrees with the rows after a crash.
#include <span>
#include <string>

#include "experiment/pending_record.h"
#include "experiment/sqlite_db.h"

namespace movrant::exp {

class RecordStore {
public:
    explicit RecordStore(SqliteDb& db);

    // Writes `batch` in one transaction. False when SQLite refused (disk
    // full, an I/O error); then nothing of the batch is in the file and the
    // connection is ready for the next try. The caller holds the connection's
    // mutex.
    bool Store(std::span<const PendingRecord> batch);

    // Why the last Store failed: SQLite's extended code, the system's errno
    // under it, and SQLite's text.
    int LastError() const { return lastError_; }
    int LastErrno() const { return lastErrno_; }
    const std::string& LastErrorText() const { return lastErrorText_; }

private:
    bool Insert(const PendingRecord& record);

    SqliteDb& db_;
    Statement insertYt_;
    Statement insertBit_;
    Statement insertXy_;
    Statement countRun_;
    int lastError_ = 0;
    int lastErrno_ = 0;
    std::string lastErrorText_;
};

}  // namespace movrant::exp
