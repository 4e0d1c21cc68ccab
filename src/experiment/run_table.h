#pragma once
// The SQL of the runs table and its companions: a new run with the
// definitions in force, the rows read back as RunInfo, and the records of
// one run. The caller holds the connection's mutex.
#include <optional>
#include <string>
#include <vector>

#include "experiment/open_problem.h"
#include "experiment/run_settings.h"
#include "experiment/sqlite_db.h"
#include "experiment/stored_run.h"

namespace movrant::exp {

// Inserts the run and its definitions in one transaction; a run given no
// name is called "Lauf " and its number.
Result<RunId> InsertRun(SqliteDb& db, const RunSettings& settings, const std::vector<RunDefinition>& definitions,
                        const std::string& path);

// Every run in recording order, or only run `only`. A run without an end
// shows as aborted when `unfinishedAreAborted` (nobody records into the file),
// with the time of its last write as its end.
Result<std::vector<RunInfo>> SelectRuns(SqliteDb& db, std::optional<RunId> only, bool unfinishedAreAborted);

// The definitions and the records of `run.info`'s run into `run`.
FileProblem SelectRunContents(SqliteDb& db, StoredRun& run);

}  // namespace movrant::exp
