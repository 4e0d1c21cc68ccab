#pragma once
// What a recorder feeds while it records into an experiment: every record it
// keeps, as it keeps it, and at the end how the run ended. Append only
// queues (the file's committer thread writes within a second), so it costs
// the recorder's tick next to nothing. One writer per run; it must not
// outlive the ExperimentFile that started it.
#include <cstdint>
#include <optional>
#include <string>

#include "experiment/pending_record.h"
#include "experiment/record_committer.h"
#include "experiment/run_settings.h"
#include "experiment/sqlite_db.h"
#include "recorders/samples.h"
#include "recorders/xy_recorder.h"

namespace movrant::exp {

class RunWriter {
public:
    RunWriter(SqliteDb& db, RecordCommitter& committer, RunId id, RunKind kind);
    // Tries once more to write the end asked for, or without Finish, ends
    // the run as aborted.
    ~RunWriter();
    RunWriter(const RunWriter&) = delete;
    RunWriter& operator=(const RunWriter&) = delete;

    RunId Id() const { return id_; }
    RunKind Kind() const { return kind_; }

    // One kept record, in the order kept. `sweep` counts the sweeps of a
    // continuous run from 1; a single sweep is sweep 1. False when the record
    // is not of this run's kind, the run has ended, or the file has refused
    // writes for so long that no more records are held for it: from then on
    // the run keeps the records it has, without a gap.
    bool Append(const rec::YtSample& sample, std::int32_t sweep = 1);
    bool Append(const rec::BitSample& sample, std::int32_t sweep = 1);
    bool Append(const rec::XyPoint& point);

    // The board was lost and the recording went on with the simulation from
    // record `record` on (its index in the order kept, as Appended() counted
    // then). Only the first mark counts: from there on nothing is the
    // board's. False when the file refused.
    bool MarkSimulationFrom(std::int64_t record);

    // Commits every record handed in, then writes how the run ended and when.
    // A run that lost records on a full disk ends as aborted, whatever is
    // given, because it no longer holds the whole recording. False when the
    // file refused; the run then stays without an end and shows as aborted,
    // with the records that did reach the file. No record is taken after it.
    bool Finish(RunEnd end);
    bool Finished() const { return finished_; }

    // Records handed in, and of those, committed to the file.
    std::int64_t Appended() const { return next_; }
    std::int64_t Committed() const { return committer_.Committed(id_); }

    // The file's complaint (a full disk), once for the whole file: whichever
    // writer asks first gets it.
    std::optional<std::string> TakeProblem() { return committer_.TakeProblem(); }

private:
    bool Queue(RunKind kind, std::int32_t sweep, std::int32_t timeMs, std::array<std::int32_t, 4> values);

    SqliteDb& db_;
    RecordCommitter& committer_;
    const RunId id_;
    const RunKind kind_;
    std::int64_t next_ = 0;
    bool cut_ = false;       // a record was refused: keep the prefix, add nothing
    std::optional<RunEnd> end_;  // asked for by Finish
    bool finished_ = false;      // the end is in the file
};

}  // namespace movrant::exp
