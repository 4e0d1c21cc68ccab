/*
 * Writes batches of pending records with statements prepared once at construction. Store wraps
 * each batch in BEGIN IMMEDIATE and COMMIT. Each record goes through Insert into the table of its
 * kind. Then each run's count grows by its number of records and its update time is set. Any
 * failure keeps SQLite's code, errno and text and rolls the transaction back.
 */
#include "experiment/record_store.h"

#include <sqlite3.h>

#include <map>

#include "experiment/wall_clock.h"

namespace movrant::exp {

RecordStore::RecordStore(SqliteDb& db)
    : db_(db),
      insertYt_(db.Prepare("INSERT INTO yt_records (run_id, seq, sweep, time_ms, raw_a, raw_b, raw_c, raw_d) "
                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)")),
      insertBit_(db.Prepare("INSERT INTO bit_records (run_id, seq, sweep, time_ms, inputs) VALUES (?1, ?2, ?3, ?4, ?5)")),
      insertXy_(db.Prepare("INSERT INTO xy_records (run_id, seq, raw_x, raw_y) VALUES (?1, ?2, ?3, ?4)")),
      countRun_(db.Prepare("UPDATE runs SET records = records + ?2, updated = ?3 WHERE id = ?1")) {}

// Binds every parameter of the chosen statement on each call, the kind's own ones first and run
// and seq last, so nothing is left over from the record before.
bool RecordStore::Insert(const PendingRecord& r) {
    Statement* insert = nullptr;
    switch (r.kind) {
        case RunKind::kYt:
            insert = &insertYt_;
            insert->Bind(3, std::int64_t{r.sweep}).Bind(4, std::int64_t{r.timeMs});
            for (int i = 0; i < 4; ++i) insert->Bind(5 + i, std::int64_t{r.values[static_cast<std::size_t>(i)]});
            break;
        case RunKind::kBit:
            insert = &insertBit_;
            insert->Bind(3, std::int64_t{r.sweep}).Bind(4, std::int64_t{r.timeMs}).Bind(5, std::int64_t{r.values[0]});
            break;
        case RunKind::kXy:
            insert = &insertXy_;
            insert->Bind(3, std::int64_t{r.values[0]}).Bind(4, std::int64_t{r.values[1]});
            break;
    }
    insert->Bind(1, r.run).Bind(2, r.seq);
    const int rc = insert->Step();
    insert->Reset();
    return rc == SQLITE_DONE;
}

bool RecordStore::Store(std::span<const PendingRecord> batch) {
    if (batch.empty()) return true;
    if (!insertYt_.Ok() || !insertBit_.Ok() || !insertXy_.Ok() || !countRun_.Ok()) {
        lastError_ = SQLITE_ERROR;
        lastErrno_ = 0;
        lastErrorText_ = "die Tabellen der Messwerte fehlen";
        return false;
    }
    // IMMEDIATE takes the write lock now, so a file locked by another writer fails here before any
    // insert.
    if (db_.Exec("BEGIN IMMEDIATE") != SQLITE_OK) {
        lastError_ = db_.ExtendedError();
        lastErrno_ = db_.SystemErrno();
        lastErrorText_ = db_.ErrorText();
        return false;
    }
    bool ok = true;
    // Per-run counts in run order: three Y-t records of run 5 and two of run 6 give two updates,
    // +3 and +2.
    std::map<RunId, std::int64_t> added;
    for (const PendingRecord& record : batch) {
        if (!Insert(record)) {
            ok = false;
            break;
        }
        ++added[record.run];
    }
    // One time for every run of the batch.
    const std::string now = WallClockNow();
    for (auto it = added.begin(); ok && it != added.end(); ++it) {
        countRun_.Bind(1, it->first).Bind(2, it->second).Bind(3, now);
        ok = countRun_.Step() == SQLITE_DONE;
        countRun_.Reset();
    }
    if (ok && db_.Exec("COMMIT") == SQLITE_OK) return true;
    // A failed COMMIT may leave the transaction open; a failed statement
    // may already have rolled it back.
    lastError_ = db_.ExtendedError();
    lastErrno_ = db_.SystemErrno();
    lastErrorText_ = db_.ErrorText();
    if (db_.InTransaction()) db_.Exec("ROLLBACK");
    return false;
}

}  // namespace movrant::exp
