/*
 * Writes run rows and reads them back. InsertRun stores a run's settings and its kept definitions
 * in one transaction, with NULL in every column that does not apply to its kind. SelectRuns turns
 * rows of kSelectRuns into RunInfo through RunOfRow, and one row that makes no sense refuses the
 * whole listing. SelectRunContents then loads one listed run's definitions, simulation mark and
 * records in recording order. SQLite failures become FileProblems through ProblemOf, and
 * impossible values become kDamaged.
 */
#include "experiment/run_table.h"

#include <sqlite3.h>

#include "experiment/sqlite_problem.h"
#include "experiment/wall_clock.h"
#include "recorders/time_base_table.h"

namespace movrant::exp {
namespace {

// RunOfRow reads these columns by position, from id at 0 to ended_at at 19, so a change here must
// be made there too.
constexpr const char* kSelectRuns =
    "SELECT id, kind, name, note, started, time_base, interval_ms, continuous, channel, input_x, input_y, "
    "device_kind, com_port, counts_per_volt, pen_colors, decimal_separator, records, updated, ended, ended_at FROM runs";

bool ValidInput(std::int64_t input) { return input >= 1 && input <= 4; }

// One row of kSelectRuns; nothing when its values make no sense.
std::optional<RunInfo> RunOfRow(const Statement& row, bool unfinishedAreAborted) {
    RunInfo info;
    info.id = row.Int(0);
    const std::optional<RunKind> kind = RunKindFromText(row.Text(1));
    if (!kind) return std::nullopt;
    RunSettings& s = info.settings;
    s.kind = *kind;
    s.name = row.Text(2);
    s.note = row.Text(3);
    s.started = row.Text(4);
    // X-Y rows need inputs 1..4 and keep the default time base; Y-t and bit rows need a time base
    // inside the table.
    if (s.kind == RunKind::kXy) {
        s.xyIntervalMs = static_cast<std::int32_t>(row.Int(6));
        s.inputX = static_cast<int>(row.Int(9));
        s.inputY = static_cast<int>(row.Int(10));
        if (!ValidInput(s.inputX) || !ValidInput(s.inputY)) return std::nullopt;
    } else {
        const std::int64_t timeBase = row.Int(5);
        // NULL is checked on its own because 0 is a valid row.
        if (row.IsNull(5) || timeBase < 0 || timeBase >= rec::kTimeBaseCount) return std::nullopt;
        s.timeBase = static_cast<int>(timeBase);
        s.continuous = row.Int(7) != 0;
    }
    if (s.kind == RunKind::kYt) {
        const std::optional<rec::YtChannel> channel = rec::YtChannelFromIndex(static_cast<int>(row.Int(8)));
        if (row.IsNull(8) || !channel) return std::nullopt;
        s.channel = *channel;
    }
    // deviceKind and comPort are taken as stored, without a range check.
    s.deviceKind = static_cast<hw::DeviceKind>(row.Int(11));
    s.comPort = static_cast<int>(row.Int(12));
    s.countsPerVolt = row.Real(13);
    const std::optional<std::vector<std::uint32_t>> pens = PenColorsFromText(row.Text(14));
    // Written as !(x > 0) so that NaN, and not only zero or less, rejects the row.
    if (!pens || !(s.countsPerVolt > 0)) return std::nullopt;
    s.penColors = *pens;
    // NULL leaves the separator at 0, unknown; separator[0] is read only after the text is known
    // to be one character.
    if (!row.IsNull(15)) {
        const std::string separator = row.Text(15);
        if (separator != "," && separator != ".") return std::nullopt;
        s.decimalSeparator = separator[0];
    }
    info.records = row.Int(16);
    if (!row.IsNull(18)) {
        info.end = RunEndFromText(row.Text(18));
        if (!info.end) return std::nullopt;
        info.endedAt = row.Text(19);
    } else if (unfinishedAreAborted) {
        info.end = RunEnd::kAborted;
        info.endedAt = row.Text(17);
    }
    return info;
}

FileProblem BadRun(RunId id) { return {OpenProblem::kDamaged, "Lauf " + std::to_string(id) + " hat ungültige Angaben"}; }

}  // namespace

Result<RunId> InsertRun(SqliteDb& db, const RunSettings& s, const std::vector<RunDefinition>& definitions,
                        const std::string& path) {
    // ?4 is bound twice, so updated starts equal to started.
    Statement insert = db.Prepare(
        "INSERT INTO runs (kind, name, note, started, time_base, sweep_ms, samples, interval_ms, continuous, channel, "
        "input_x, input_y, device_kind, com_port, counts_per_volt, pen_colors, decimal_separator, updated) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?4)");
    // The default name needs the id, which exists only after the insert.
    Statement name = db.Prepare("UPDATE runs SET name = 'Lauf ' || id WHERE id = ?1");
    Statement definition =
        db.Prepare("INSERT INTO run_definitions (run_id, input, file_name, file_text) VALUES (?1, ?2, ?3, ?4)");
    if (!insert.Ok() || !name.Ok() || !definition.Ok()) return {std::nullopt, ProblemOf(db, true, path)};

    insert.Bind(1, RunKindText(s.kind)).Bind(2, s.name).Bind(3, s.note);
    insert.Bind(4, s.started.empty() ? WallClockNow() : s.started);
    // Every kind-specific column starts NULL, and only the kind's own columns are bound
    // afterwards; interval_ms at 8 is set for all kinds.
    for (int column = 5; column <= 12; ++column) insert.BindNull(column);
    insert.Bind(8, std::int64_t{s.IntervalMs()});
    if (s.kind == RunKind::kXy) {
        // X-Y keeps continuous at 0 and leaves time base, sweep_ms, samples and channel NULL.
        insert.Bind(11, std::int64_t{s.inputX}).Bind(12, std::int64_t{s.inputY}).Bind(9, std::int64_t{0});
    } else {
        const rec::TimeBase& base = rec::TimeBaseAt(s.timeBase);
        // sweep_ms and samples are copied from the time-base row named by timeBase.
        insert.Bind(5, std::int64_t{s.timeBase}).Bind(6, std::int64_t{base.sweepMs}).Bind(7, std::int64_t{base.samples});
        insert.Bind(9, std::int64_t{s.continuous ? 1 : 0});
        if (s.kind == RunKind::kYt) insert.Bind(10, std::int64_t{static_cast<int>(s.channel)});
    }
    insert.Bind(13, std::int64_t{s.deviceKind}).Bind(14, std::int64_t{s.comPort}).Bind(15, s.countsPerVolt);
    insert.Bind(16, PenColorsText(s.penColors));
    // Any other separator, including 0, is stored as NULL and read back as 0.
    if (s.decimalSeparator == ',' || s.decimalSeparator == '.') {
        insert.Bind(17, std::string_view(&s.decimalSeparator, 1));
    } else {
        insert.BindNull(17);
    }

    // The run row, the default name and the definitions land together or not at all.
    if (db.Exec("BEGIN IMMEDIATE") != SQLITE_OK) return {std::nullopt, ProblemOf(db, true, path)};
    bool ok = insert.Step() == SQLITE_DONE;
    // Used only while ok holds, that is after the run row was inserted.
    const RunId id = sqlite3_last_insert_rowid(db.Handle());
    if (ok && s.name.empty()) ok = name.Bind(1, id).Step() == SQLITE_DONE;
    for (const RunDefinition& d : definitions) {
        if (!ok) break;
        definition.Bind(1, id).Bind(2, std::int64_t{d.input}).Bind(3, d.fileName).BindBlob(4, d.fileText);
        ok = definition.Step() == SQLITE_DONE;
        definition.Reset();
    }
    if (ok && db.Exec("COMMIT") == SQLITE_OK) return {id, {}};
    // Taken before ROLLBACK, which would replace the error.
    const FileProblem problem = ProblemOf(db, true, path);
    if (db.InTransaction()) db.Exec("ROLLBACK");
    return {std::nullopt, problem};
}

Result<std::vector<RunInfo>> SelectRuns(SqliteDb& db, std::optional<RunId> only, bool unfinishedAreAborted) {
    Statement select = db.Prepare(std::string(kSelectRuns) + (only ? " WHERE id = ?1" : "") + " ORDER BY id");
    if (!select.Ok()) return {std::nullopt, ProblemOf(db, false)};
    if (only) select.Bind(1, *only);
    std::vector<RunInfo> runs;
    int rc = SQLITE_OK;
    while ((rc = select.Step()) == SQLITE_ROW) {
        std::optional<RunInfo> run = RunOfRow(select, unfinishedAreAborted);
        // One bad row fails the whole listing and names its run.
        if (!run) return {std::nullopt, BadRun(select.Int(0))};
        runs.push_back(std::move(*run));
    }
    if (rc != SQLITE_DONE) return {std::nullopt, ProblemOf(db, false)};
    return {std::move(runs), {}};
}

FileProblem SelectRunContents(SqliteDb& db, StoredRun& run) {
    const RunId id = run.info.id;
    Statement definitions =
        db.Prepare("SELECT input, file_name, file_text FROM run_definitions WHERE run_id = ?1 ORDER BY input");
    if (!definitions.Ok()) return ProblemOf(db, false);
    definitions.Bind(1, id);
    int rc = SQLITE_OK;
    while ((rc = definitions.Step()) == SQLITE_ROW) {
        const std::int64_t input = definitions.Int(0);
        if (!ValidInput(input)) return BadRun(id);
        run.definitions.push_back({static_cast<int>(input), definitions.Text(1), definitions.Text(2)});
    }
    if (rc != SQLITE_DONE) return ProblemOf(db, false);

    // Files of format 1 have no such column: their runs carry no mark.
    Statement mark = db.Prepare("SELECT simulation_from FROM runs WHERE id = ?1");
    // A failed prepare here is no problem: simulationFrom stays unset, as for a NULL mark.
    if (mark.Ok() && mark.Bind(1, id).Step() == SQLITE_ROW && !mark.IsNull(0)) run.simulationFrom = mark.Int(0);
    mark = Statement();

    // A negative count reserves nothing; the count only sizes the vectors, and the rows read
    // decide what is kept.
    const auto reserve = static_cast<std::size_t>(run.info.records > 0 ? run.info.records : 0);
    const auto i32 = [](const Statement& row, int column) { return static_cast<std::int32_t>(row.Int(column)); };
    Statement records;
    switch (run.info.settings.kind) {
        case RunKind::kYt:
            // ORDER BY seq gives the records back in recording order.
            records = db.Prepare(
                "SELECT sweep, time_ms, raw_a, raw_b, raw_c, raw_d FROM yt_records WHERE run_id = ?1 ORDER BY seq");
            run.yt.reserve(reserve);
            run.sweeps.reserve(reserve);
            break;
        case RunKind::kBit:
            records = db.Prepare("SELECT sweep, time_ms, inputs FROM bit_records WHERE run_id = ?1 ORDER BY seq");
            run.bit.reserve(reserve);
            run.sweeps.reserve(reserve);
            break;
        case RunKind::kXy:
            records = db.Prepare("SELECT raw_x, raw_y FROM xy_records WHERE run_id = ?1 ORDER BY seq");
            run.xy.reserve(reserve);
            break;
    }
    if (!records.Ok()) return ProblemOf(db, false);
    records.Bind(1, id);
    while ((rc = records.Step()) == SQLITE_ROW) {
        switch (run.info.settings.kind) {
            case RunKind::kYt:
                run.sweeps.push_back(i32(records, 0));
                // The sample takes the four raw values first and the time last, unlike the column
                // order.
                run.yt.push_back({i32(records, 2), i32(records, 3), i32(records, 4), i32(records, 5), i32(records, 1)});
                break;
            case RunKind::kBit:
                run.sweeps.push_back(i32(records, 0));
                // The inputs byte comes first, the time second.
                run.bit.push_back({i32(records, 2), i32(records, 1)});
                break;
            case RunKind::kXy:
                run.xy.push_back({i32(records, 0), i32(records, 1)});
                break;
        }
    }
    // A failed step ends the read with a problem; records read so far stay in run.
    if (rc != SQLITE_DONE) return ProblemOf(db, false);
    return {};
}

}  // namespace movrant::exp
