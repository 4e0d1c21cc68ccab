/*
 * Holds the SQL text of the file format. It covers the statements that build a new file, the step
 * from version 1 to 2, and one probe query per table that the verifier compiles. The experiment
 * table holds a single row, kept so by CHECK (id = 1). Runs take AUTOINCREMENT ids, so a deleted
 * run's id is not given out again. Definitions and the three record kinds refer to their run with
 * ON DELETE CASCADE. Each record table is keyed by (run_id, seq).
 */
#include "experiment/experiment_format.h"

namespace movrant::exp {

// Records are kept WITHOUT ROWID under (run_id, seq): the key is all a run's
// records need to be read in order, and no second index is stored, which
// keeps a day of 20 ms records (4.3 million) near 125 MB.
const std::string_view kCreateSchemaSql = R"sql(
CREATE TABLE experiment (
  id              INTEGER PRIMARY KEY CHECK (id = 1),
  title           TEXT NOT NULL DEFAULT '',
  created         TEXT NOT NULL,
  program_version TEXT NOT NULL,
  notes           TEXT NOT NULL DEFAULT ''
);
CREATE TABLE runs (
  id              INTEGER PRIMARY KEY AUTOINCREMENT,
  kind            TEXT NOT NULL CHECK (kind IN ('yt', 'bit', 'xy')),
  name            TEXT NOT NULL,
  note            TEXT NOT NULL DEFAULT '',
  started         TEXT NOT NULL,
  time_base       INTEGER,
  sweep_ms        INTEGER,
  samples         INTEGER,
  interval_ms     INTEGER NOT NULL,
  continuous      INTEGER NOT NULL DEFAULT 0 CHECK (continuous IN (0, 1)),
  channel         INTEGER,
  input_x         INTEGER,
  input_y         INTEGER,
  device_kind     INTEGER NOT NULL,
  com_port        INTEGER NOT NULL DEFAULT 0,
  counts_per_volt REAL NOT NULL,
  pen_colors      TEXT NOT NULL DEFAULT '',
  decimal_separator TEXT CHECK (decimal_separator IN (',', '.')),
  records         INTEGER NOT NULL DEFAULT 0,
  updated         TEXT NOT NULL,
  ended           TEXT CHECK (ended IN ('time', 'count', 'stopped', 'board_lost', 'aborted')),
  ended_at        TEXT,
  simulation_from INTEGER
);
CREATE TABLE run_definitions (
  run_id          INTEGER NOT NULL REFERENCES runs (id) ON DELETE CASCADE,
  input           INTEGER NOT NULL CHECK (input BETWEEN 1 AND 4),
  file_name       TEXT NOT NULL,
  file_text       BLOB NOT NULL,
  PRIMARY KEY (run_id, input)
) WITHOUT ROWID;
CREATE TABLE yt_records (
  run_id          INTEGER NOT NULL REFERENCES runs (id) ON DELETE CASCADE,
  seq             INTEGER NOT NULL,
  sweep           INTEGER NOT NULL,
  time_ms         INTEGER NOT NULL,
  raw_a           INTEGER NOT NULL,
  raw_b           INTEGER NOT NULL,
  raw_c           INTEGER NOT NULL,
  raw_d           INTEGER NOT NULL,
  PRIMARY KEY (run_id, seq)
) WITHOUT ROWID;
CREATE TABLE bit_records (
  run_id          INTEGER NOT NULL REFERENCES runs (id) ON DELETE CASCADE,
  seq             INTEGER NOT NULL,
  sweep           INTEGER NOT NULL,
  time_ms         INTEGER NOT NULL,
  inputs          INTEGER NOT NULL,
  PRIMARY KEY (run_id, seq)
) WITHOUT ROWID;
CREATE TABLE xy_records (
  run_id          INTEGER NOT NULL REFERENCES runs (id) ON DELETE CASCADE,
  seq             INTEGER NOT NULL,
  raw_x           INTEGER NOT NULL,
  raw_y           INTEGER NOT NULL,
  PRIMARY KEY (run_id, seq)
) WITHOUT ROWID;
)sql";

// ALTER TABLE gives every existing run NULL in the new column, which it allows. The version is
// raised in the same text, so the caller's transaction commits both or neither.
const std::string_view kUpgradeFrom1Sql = "ALTER TABLE runs ADD COLUMN simulation_from INTEGER; PRAGMA user_version = 2;";

// Each probe is only compiled, never stepped, so a missing table or column shows up as a prepare
// error.
std::array<std::string_view, 6> SchemaProbes() {
    // simulation_from is not probed, so a version 1 file, which lacks it, still passes
    // verification before its upgrade.
    return {
        "SELECT title, created, program_version, notes FROM experiment WHERE id = 1",
        "SELECT id, kind, name, note, started, time_base, interval_ms, continuous, channel, input_x, input_y, "
        "device_kind, com_port, counts_per_volt, pen_colors, decimal_separator, records, updated, ended, ended_at FROM runs",
        "SELECT run_id, input, file_name, file_text FROM run_definitions",
        "SELECT run_id, seq, sweep, time_ms, raw_a, raw_b, raw_c, raw_d FROM yt_records",
        "SELECT run_id, seq, sweep, time_ms, inputs FROM bit_records",
        "SELECT run_id, seq, raw_x, raw_y FROM xy_records",
    };
}

}  // namespace movrant::exp
