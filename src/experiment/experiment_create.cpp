// Making a new experiment file: built whole under a hidden temporary name in
// the same folder, then renamed to its name without replacing anything, so
// that a crash while it is made leaves no file under that name that would
// later be refused as damaged.
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/version.h"
#include "experiment/experiment_file.h"
#include "experiment/experiment_format.h"
#include "experiment/file_rename.h"
#include "experiment/file_verify.h"
#include "experiment/sqlite_problem.h"
#include "experiment/wall_clock.h"

namespace movrant::exp {
namespace {

FileProblem SystemProblem(int error) { return {OpenProblem::kWriteFailed, std::strerror(error)}; }

// The schema, the experiment's row, our id and version, in one transaction
// of a database at `path` that is still empty.
FileProblem WriteNewExperiment(const std::string& path, std::string_view title) {
    SqliteDb db;
    if (db.Open(SqliteUri(path, "mode=rw"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI) != SQLITE_OK)
        return {OpenProblem::kWriteFailed, "SQLite kann die Datei nicht anlegen"};
    const std::string settings = "PRAGMA application_id = " + std::to_string(kApplicationId) +
                                 "; PRAGMA user_version = " + std::to_string(kFormatVersion) + ";";
    if (db.Exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL") != SQLITE_OK ||
        db.Exec("BEGIN IMMEDIATE") != SQLITE_OK || db.Exec(kCreateSchemaSql) != SQLITE_OK ||
        db.Exec(settings) != SQLITE_OK) {
        return ProblemOf(db, true);
    }
    Statement insert = db.Prepare(
        "INSERT INTO experiment (id, title, created, program_version, notes) VALUES (1, ?1, ?2, ?3, '')");
    if (!insert.Ok() || insert.Bind(1, title).Bind(2, WallClockNow()).Bind(3, kProgramVersion).Step() != SQLITE_DONE ||
        db.Exec("COMMIT") != SQLITE_OK) {
        return ProblemOf(db, true);
    }
    insert = Statement();
    // Everything into the file itself, so that it can be renamed alone.
    if (db.Exec("PRAGMA wal_checkpoint(TRUNCATE)") != SQLITE_OK) return ProblemOf(db, true);
    db.Close();
    return {};
}

}  // namespace

ExperimentFile::Opened ExperimentFile::Create(const std::string& path, std::string_view title) {
    struct stat info {};
    if (lstat(path.c_str(), &info) == 0) return {nullptr, {OpenProblem::kExists}};
    std::string temporary;
    const int fd = CreateHiddenBeside(path, temporary);
    if (fd < 0) return {nullptr, SystemProblem(errno)};
    close(fd);

    FileProblem problem = WriteNewExperiment(temporary, title);
    if (!problem) {
        if (const int error = RenameWithoutReplacing(temporary, path); error != 0)
            problem = error == EEXIST ? FileProblem{OpenProblem::kExists} : SystemProblem(error);
    }
    if (problem) {
        for (const char* suffix : {"", "-wal", "-shm"}) unlink((temporary + suffix).c_str());
        return {nullptr, problem};
    }
    SyncFolderOf(path);
    return Open(path, Access::kWrite);
}

ExperimentFile::Opened ExperimentFile::OpenOrCreate(const std::string& path, std::string_view titleIfNew) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 && errno == ENOENT) {
        Opened created = Create(path, titleIfNew);
        // Someone else made it meanwhile: append to theirs.
        if (created.problem.kind != OpenProblem::kExists) return created;
    }
    return Open(path, Access::kWrite);
}

}  // namespace movrant::exp
