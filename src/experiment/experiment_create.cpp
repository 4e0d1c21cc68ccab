// Making a new experiment file: built whole under a hidden temporary name in
// the same folder, then renamed to its name without replacing anything, so
// that a crash while it is made leaves no file under that name that would
// later be refused as damaged.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "common/version.h"
#include "experiment/experiment_file.h"
#include "experiment/experiment_format.h"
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

void SyncFolder(const std::filesystem::path& folder) {
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// Renames without replacing; EEXIST when `to` is there.
int RenameNew(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without RENAME_NOREPLACE (some network ones): a hard link
    // does not replace either.
    if (link(from.c_str(), to.c_str()) != 0) return errno;
    unlink(from.c_str());
    return 0;
}

// A new empty file named `stem` and a number; mkstemp would make it private
// (0600), but an experiment is shared like any document, by the umask.
int CreateTemporary(const std::filesystem::path& stem, std::string& name) {
    for (unsigned attempt = 0;; ++attempt) {
        name = stem.string() + std::to_string(getpid()) + "-" + std::to_string(attempt);
        const int fd = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST || attempt == 1000) return fd;
    }
}

}  // namespace

ExperimentFile::Opened ExperimentFile::Create(const std::string& path, std::string_view title) {
    struct stat info {};
    if (lstat(path.c_str(), &info) == 0) return {nullptr, {OpenProblem::kExists}};
    const std::filesystem::path target(path);
    const std::filesystem::path folder = target.parent_path();
    std::string hidden(".");
    hidden += target.filename().string();
    hidden += ".neu-";
    std::string temporary;
    const int fd = CreateTemporary(folder / hidden, temporary);
    if (fd < 0) return {nullptr, SystemProblem(errno)};
    close(fd);

    FileProblem problem = WriteNewExperiment(temporary, title);
    if (!problem) {
        if (const int error = RenameNew(temporary, path); error != 0)
            problem = error == EEXIST ? FileProblem{OpenProblem::kExists} : SystemProblem(error);
    }
    if (problem) {
        for (const char* suffix : {"", "-wal", "-shm"}) unlink((temporary + suffix).c_str());
        return {nullptr, problem};
    }
    SyncFolder(folder);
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
