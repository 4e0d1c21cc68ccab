/*
 * Opens an experiment file in steps that leave a refused file untouched. The steps are a
 * per-process claim, a look at the raw header, a descriptor with the writer's lock, and a
 * read-only SQLite connection that verifies the schema. Only a writing open then swaps that
 * connection for a read-write one, marks unfinished runs aborted and upgrades an older format.
 * Each later query and change holds the connection's mutex while the front end and the committer
 * thread share it. Changes are refused unless writable_ was set at the very end of a writing open.
 */
#include "experiment/experiment_file.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include "experiment/experiment_format.h"
#include "experiment/file_header.h"
#include "experiment/file_verify.h"
#include "experiment/run_table.h"
#include "experiment/sqlite_problem.h"

namespace movrant::exp {
namespace {

// A write-ahead log with content lies beside the file: a program records into
// it, or one died while it did.
bool LogBeside(const std::string& path) {
    struct stat info {};
    // A log that stat cannot see, or one of zero bytes, counts as no log.
    return stat((path + "-wal").c_str(), &info) == 0 && info.st_size > 0;
}

}  // namespace

ExperimentFile::Opened ExperimentFile::Open(const std::string& path, Access access) {
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<ExperimentFile> file(new ExperimentFile(path));
    const FileProblem problem = file->OpenSession(access == Access::kWrite);
    // On refusal `file` is destroyed here, and its destructor releases the claim and any
    // descriptor taken so far.
    if (problem) return {nullptr, problem};
    return {std::move(file), {}};
}

FileProblem ExperimentFile::OpenSession(bool forWriting) {
    // First the claim, by the file's identity: any descriptor of the file
    // opened and closed while another connection of this process holds it
    // would drop that connection's locks.
    if (FileProblem problem = claim_.Claim(path_)) return problem;
    HeaderFacts facts;
    // With a log present, a file shorter than its header says is not called truncated, since
    // SQLite reads those pages from the log.
    if (FileProblem problem = InspectHeader(path_, LogBeside(path_), facts)) return problem;
    // A newer format is refused for writing from the header alone, before any descriptor or lock;
    // for reading it goes on to the schema probes.
    if (forWriting && facts.formatVersion > kFormatVersion) return {OpenProblem::kNewer, {}, facts.formatVersion};
    if (FileProblem problem = claim_.OpenForLocks(path_, forWriting)) return problem;
    // The lock is taken before SQLite touches the file, so a second recording program is turned
    // away without a connection.
    if (forWriting && !claim_.TakeWriterLock()) return {OpenProblem::kInUse};
    const bool writerElsewhere = !forWriting && claim_.WriterElsewhere();

    // Immutable only when no log lies beside the file and no other program holds the writer's
    // lock; otherwise SQLite must see the log. For writing, writerElsewhere is false, so only the
    // log decides.
    if (FileProblem problem = OpenVerified(db_, path_, !LogBeside(path_) && !writerElsewhere, formatVersion_))
        return problem;
    if (!forWriting) return {};
    // The version SQLite reports includes pages still in the log, so it can be newer than the
    // header's on disk.
    if (formatVersion_ > kFormatVersion) return {OpenProblem::kNewer, {}, formatVersion_};

    // Checked read-only; now the connection that writes. A refusal above
    // never had one, so it never checkpointed a log into the file.
    db_.Close();
    // Without SQLITE_OPEN_CREATE and with mode=rw, a file that vanished meanwhile is not created
    // anew.
    if (db_.Open(SqliteUri(path_, "mode=rw"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI) != SQLITE_OK)
        return {OpenProblem::kCannotOpen, "SQLite kann die Datei nicht zum Schreiben öffnen"};
    // FULL: each commit reaches the disk before it counts, so a power cut
    // loses no committed record.
    if (db_.Exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON; "
                 "PRAGMA busy_timeout = 5000") != SQLITE_OK ||
        db_.Exec("UPDATE runs SET ended = 'aborted', ended_at = updated WHERE ended IS NULL") != SQLITE_OK) {
        return ProblemOf(db_, true, path_);
    }
    if (formatVersion_ < kFormatVersion) {
        // The column and the new user_version commit together or not at all.
        if (db_.Exec("BEGIN IMMEDIATE") != SQLITE_OK) return ProblemOf(db_, true, path_);
        if (db_.Exec(kUpgradeFrom1Sql) != SQLITE_OK || db_.Exec("COMMIT") != SQLITE_OK) {
            // Taken before ROLLBACK, so the message is that of the failing statement.
            const FileProblem problem = ProblemOf(db_, true, path_);
            // A failed statement may already have ended the transaction, so ROLLBACK runs only
            // while one is open.
            if (db_.InTransaction()) db_.Exec("ROLLBACK");
            return problem;
        }
        formatVersion_ = kFormatVersion;
    }
    // Every earlier return leaves writable_ false.
    writable_ = true;
    return {};
}

ExperimentFile::~ExperimentFile() {
    committer_.reset();
    db_.Close();
    // Erasing the claim here lets the same file be opened again in this process once this object
    // is gone.
    claim_.Release();
}

FileProblem ExperimentFile::AsReadProblem(FileProblem problem) const {
    // For example, a version 3 file whose query fails as damaged is reported as kNewer with
    // version 3.
    if (problem.kind == OpenProblem::kDamaged && formatVersion_ > kFormatVersion)
        return {OpenProblem::kNewer, "diese Programmversion kann ihn nicht lesen", formatVersion_};
    return problem;
}

Result<ExperimentInfo> ExperimentFile::Info() {
    const std::lock_guard<std::mutex> guard(db_.Mutex());
    // The schema's CHECK allows only the row with id 1.
    Statement select = db_.Prepare("SELECT title, created, program_version, notes FROM experiment WHERE id = 1");
    if (!select.Ok() || select.Step() != SQLITE_ROW) return {std::nullopt, AsReadProblem(ProblemOf(db_, false))};
    return {ExperimentInfo{select.Text(0), select.Text(1), select.Text(2), select.Text(3)}, {}};
}

FileProblem ExperimentFile::Update(std::string_view sql, std::optional<RunId> id, std::string_view text) {
    // writable_ changes only while opening, so it is read without the mutex.
    if (!writable_) return {OpenProblem::kWriteFailed, "er ist nur zum Lesen geöffnet"};
    const std::lock_guard<std::mutex> guard(db_.Mutex());
    Statement update = db_.Prepare(sql);
    if (!update.Ok()) return ProblemOf(db_, true, path_);
    update.Bind(1, text);
    // ?1 is always the text; ?2 exists only in the run statements, and the experiment statements
    // pass no id.
    if (id) update.Bind(2, *id);
    // An id with no run matches no row and still gives SQLITE_DONE, so no problem is reported.
    if (update.Step() != SQLITE_DONE) return ProblemOf(db_, true, path_);
    return {};
}

FileProblem ExperimentFile::SetTitle(std::string_view title) {
    return Update("UPDATE experiment SET title = ?1 WHERE id = 1", std::nullopt, title);
}

FileProblem ExperimentFile::SetNotes(std::string_view notes) {
    return Update("UPDATE experiment SET notes = ?1 WHERE id = 1", std::nullopt, notes);
}

FileProblem ExperimentFile::RenameRun(RunId id, std::string_view name) {
    return Update("UPDATE runs SET name = ?1 WHERE id = ?2", id, name);
}

FileProblem ExperimentFile::SetRunNote(RunId id, std::string_view note) {
    return Update("UPDATE runs SET note = ?1 WHERE id = ?2", id, note);
}

FileProblem ExperimentFile::DeleteRun(RunId id) {
    if (!writable_) return {OpenProblem::kWriteFailed, "er ist nur zum Lesen geöffnet"};
    const std::lock_guard<std::mutex> guard(db_.Mutex());
    // In a file open for writing, a run without an end is one recording now.
    Statement recording = db_.Prepare("SELECT count(*) FROM runs WHERE id = ?1 AND ended IS NULL");
    if (!recording.Ok() || recording.Bind(1, id).Step() != SQLITE_ROW) return ProblemOf(db_, true, path_);
    if (recording.Int(0) != 0) return {OpenProblem::kWriteFailed, "der Lauf wird gerade aufgezeichnet"};
    // The mutex stays held from the check through the commit, so StartRun cannot insert in
    // between.
    if (db_.Exec("BEGIN IMMEDIATE") != SQLITE_OK) return ProblemOf(db_, true, path_);
    bool ok = true;
    // Records and definitions go before the run row, all in one transaction, so a failure leaves
    // the run whole.
    for (const char* sql : {"DELETE FROM yt_records WHERE run_id = ?1", "DELETE FROM bit_records WHERE run_id = ?1",
                            "DELETE FROM xy_records WHERE run_id = ?1", "DELETE FROM run_definitions WHERE run_id = ?1",
                            "DELETE FROM runs WHERE id = ?1"}) {
        Statement remove = db_.Prepare(sql);
        // After the first failure, the remaining statements are still prepared but no longer run,
        // and everything is rolled back below.
        ok = ok && remove.Ok() && remove.Bind(1, id).Step() == SQLITE_DONE;
    }
    if (ok && db_.Exec("COMMIT") == SQLITE_OK) return {};
    const FileProblem problem = ProblemOf(db_, true, path_);
    if (db_.InTransaction()) db_.Exec("ROLLBACK");
    return problem;
}

Result<std::vector<RunInfo>> ExperimentFile::Runs() {
    // Read-only: a run without an end whose program no longer holds the lock
    // was cut off. Writing: such runs were marked at opening; the open ones
    // are ours.
    const bool abandoned = !writable_ && !claim_.WriterElsewhere();
    const std::lock_guard<std::mutex> guard(db_.Mutex());
    Result<std::vector<RunInfo>> runs = SelectRuns(db_, std::nullopt, abandoned);
    runs.problem = AsReadProblem(runs.problem);
    return runs;
}

Result<StoredRun> ExperimentFile::ReadRun(RunId id) {
    const bool abandoned = !writable_ && !claim_.WriterElsewhere();
    const std::lock_guard<std::mutex> guard(db_.Mutex());
    Result<std::vector<RunInfo>> info = SelectRuns(db_, id, abandoned);
    if (!info.value) return {std::nullopt, AsReadProblem(info.problem)};
    // An unknown id gives a result with neither a value nor a problem.
    if (info.value->empty()) return {};
    StoredRun run;
    // The id is the primary key, so the list holds at most this one run.
    run.info = std::move(info.value->front());
    if (FileProblem problem = SelectRunContents(db_, run)) return {std::nullopt, AsReadProblem(problem)};
    return {std::move(run), {}};
}

ExperimentFile::Started ExperimentFile::StartRun(const RunSettings& settings,
                                                 const std::vector<RunDefinition>& definitions) {
    if (!writable_) return {nullptr, {OpenProblem::kWriteFailed, "er ist nur zum Lesen geöffnet"}};
    Result<RunId> id;
    {
        const std::lock_guard<std::mutex> guard(db_.Mutex());
        // The mutex covers only the insert; creating the committer and the writer needs no
        // database access here.
        id = InsertRun(db_, settings, definitions, path_);
    }
    if (!id.value) return {nullptr, id.problem};
    // The committer is made on the first run and shared by every later one.
    if (!committer_) committer_ = std::make_unique<RecordCommitter>(db_, path_);
    return {std::make_unique<RunWriter>(db_, *committer_, *id.value, settings.kind), {}};
}

std::optional<std::string> ExperimentFile::TakeWriteProblem() {
    // Without a committer no run was ever started, so there is nothing to report.
    return committer_ ? committer_->TakeProblem() : std::nullopt;
}

}  // namespace movrant::exp
