/*
 * Hands one run's records to the shared committer and writes the run's end into the runs table.
 * Queue numbers each accepted record from 0 and takes no more once Finish was asked or once the
 * committer refused one. Finish flushes the committer first and writes the end only when none of
 * this run's records are still queued; the destructor tries it again.
 */
#include "experiment/run_writer.h"

#include <sqlite3.h>

#include "experiment/wall_clock.h"

namespace movrant::exp {

RunWriter::RunWriter(SqliteDb& db, RecordCommitter& committer, RunId id, RunKind kind)
    : db_(db), committer_(committer), id_(id), kind_(kind) {}

RunWriter::~RunWriter() {
    // Retries the end that Finish asked for if it did not reach the file; a writer that was never
    // finished writes aborted.
    if (!finished_) Finish(end_.value_or(RunEnd::kAborted));
}

bool RunWriter::Queue(RunKind kind, std::int32_t sweep, std::int32_t timeMs, std::array<std::int32_t, 4> values) {
    if (kind != kind_ || end_ || cut_) return false;
    // The index is next_ before the increment, so the first record is 0 and Appended() equals the
    // number accepted.
    if (!committer_.Add(PendingRecord{id_, next_, kind, sweep, timeMs, values})) {
        cut_ = true;
        return false;
    }
    ++next_;
    return true;
}

bool RunWriter::Append(const rec::YtSample& s, std::int32_t sweep) {
    return Queue(RunKind::kYt, sweep, s.TimeMs, {s.RawA, s.RawB, s.RawC, s.RawD});
}

bool RunWriter::Append(const rec::BitSample& s, std::int32_t sweep) {
    return Queue(RunKind::kBit, sweep, s.TimeMs, {s.Inputs, 0, 0, 0});
}

bool RunWriter::Append(const rec::XyPoint& p) { return Queue(RunKind::kXy, 1, 0, {p.RawX, p.RawY, 0, 0}); }

bool RunWriter::MarkSimulationFrom(std::int64_t record) {
    if (finished_ || record < 0) return false;
    const std::lock_guard<std::mutex> guard(db_.Mutex());
    Statement update =
        db_.Prepare("UPDATE runs SET simulation_from = ?2 WHERE id = ?1 AND simulation_from IS NULL");
    return update.Ok() && update.Bind(1, id_).Bind(2, record).Step() == SQLITE_DONE;
}

bool RunWriter::Finish(RunEnd end) {
    if (finished_) return true;
    end_ = end;
    committer_.CommitNow();
    // Records still queued would come after the end; the run stays open and
    // is taken for aborted, holding what reached the file.
    if (committer_.Queued(id_)) return false;
    if (cut_) end = RunEnd::kAborted;
    const std::lock_guard<std::mutex> guard(db_.Mutex());
    Statement update = db_.Prepare("UPDATE runs SET ended = ?2, ended_at = ?3 WHERE id = ?1");
    update.Bind(1, id_).Bind(2, RunEndText(end)).Bind(3, WallClockNow());
    if (update.Step() != SQLITE_DONE) return false;
    finished_ = true;
    return true;
}

}  // namespace movrant::exp
