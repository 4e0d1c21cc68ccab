#pragma once
// One open experiment file (.mvx): the experiment's title and notes, its
// runs, and the recording of new runs. The window and movrant-cli hold one
// while they show or record an experiment.
//
// Opening never changes a file it refuses, and a file opened for reading is
// never changed at all. Opening for writing takes the writer's lock (one
// recording program per file) and marks every run that was never finished,
// because its program died (SIGKILL, a power cut), as aborted; its committed
// records stay. A file of a newer format opens only for reading.
//
// Every call may come from the front end's thread while runs record; the
// records themselves are written by the file's committer thread.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "experiment/file_claim.h"
#include "experiment/open_problem.h"
#include "experiment/record_committer.h"
#include "experiment/run_settings.h"
#include "experiment/run_writer.h"
#include "experiment/sqlite_db.h"
#include "experiment/stored_run.h"

namespace movrant::exp {

class ExperimentFile {
public:
    enum class Access { kRead, kWrite };

    struct Opened {
        std::unique_ptr<ExperimentFile> file;  // null when refused
        FileProblem problem;
    };

    // An existing file.
    static Opened Open(const std::string& path, Access access);
    // A new file (kExists when there is one). It is made whole under a
    // hidden temporary name beside it and then renamed, so the name never
    // shows a half-made file.
    static Opened Create(const std::string& path, std::string_view title);
    // The file when there is one, else a new one: for appending runs.
    static Opened OpenOrCreate(const std::string& path, std::string_view titleIfNew);

    // Commits what recording runs have handed in, then closes.
    ~ExperimentFile();
    ExperimentFile(const ExperimentFile&) = delete;
    ExperimentFile& operator=(const ExperimentFile&) = delete;

    const std::string& Path() const { return path_; }
    bool ReadOnly() const { return !writable_; }
    // Above kFormatVersion: a newer program's file, open for reading only.
    std::int64_t FormatVersion() const { return formatVersion_; }

    Result<ExperimentInfo> Info();
    FileProblem SetTitle(std::string_view title);
    FileProblem SetNotes(std::string_view notes);

    // Every run in recording order.
    Result<std::vector<RunInfo>> Runs();
    // One run with its definitions and records; no value and no problem when
    // there is no run `id`.
    Result<StoredRun> ReadRun(RunId id);
    FileProblem RenameRun(RunId id, std::string_view name);
    FileProblem SetRunNote(RunId id, std::string_view note);
    // The run and its records. A run that is recording is not deleted.
    FileProblem DeleteRun(RunId id);

    struct Started {
        std::unique_ptr<RunWriter> writer;  // null when refused
        FileProblem problem;
    };
    // A new run that records from now on. `definitions`: those in force,
    // by input (Y-t and X-Y).
    Started StartRun(const RunSettings& settings, const std::vector<RunDefinition>& definitions);

    // A copy of the file as it is now (with every record handed in so far)
    // at `path`, for "Speichern unter": a consistent snapshot, also while
    // runs record, made whole beside `path` and then renamed; kExists when a
    // file is there. Runs recording now have no end in the copy and show in
    // it as aborted.
    FileProblem SaveCopy(const std::string& path);

    // A complaint of the committer (a full disk), once for the whole file.
    std::optional<std::string> TakeWriteProblem();

private:
    explicit ExperimentFile(std::string path) : path_(std::move(path)) {}
    FileProblem OpenSession(bool forWriting);
    FileProblem Update(std::string_view sql, std::optional<RunId> id, std::string_view text);
    // Problems met reading a newer format mean that it cannot be read here.
    FileProblem AsReadProblem(FileProblem problem) const;

    const std::string path_;
    bool writable_ = false;
    std::int64_t formatVersion_ = 0;
    // Destroyed in reverse: the committer's last commit, then the connection,
    // then the claim whose descriptor must outlive SQLite's locks.
    FileClaim claim_;
    SqliteDb db_;
    std::unique_ptr<RecordCommitter> committer_;
};

}  // namespace movrant::exp
