// "Speichern unter": SQLite's VACUUM INTO writes a consistent snapshot of
// the open file, also while the committer adds records, compacted; it is
// written beside the target under a hidden name and renamed in place only
// when whole.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "experiment/experiment_file.h"
#include "experiment/file_rename.h"
#include "experiment/sqlite_problem.h"

namespace movrant::exp {
namespace {

bool SyncFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = fsync(fd) == 0;
    close(fd);
    return synced;
}

}  // namespace

FileProblem ExperimentFile::SaveCopy(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) == 0) return {OpenProblem::kExists};
    if (committer_) committer_->CommitNow();
    std::string temporary;
    const int fd = CreateHiddenBeside(path, temporary);
    if (fd < 0) return {OpenProblem::kWriteFailed, std::strerror(errno)};
    close(fd);

    FileProblem problem;
    {
        const std::lock_guard<std::mutex> guard(db_.Mutex());
        Statement vacuum = db_.Prepare("VACUUM INTO ?1");
        if (!vacuum.Ok() || vacuum.Bind(1, temporary).Step() != SQLITE_DONE) problem = ProblemOf(db_, true, path);
    }
    if (!problem && !SyncFile(temporary)) problem = {OpenProblem::kWriteFailed, std::strerror(errno)};
    if (!problem) {
        if (const int error = RenameWithoutReplacing(temporary, path); error != 0)
            problem = error == EEXIST ? FileProblem{OpenProblem::kExists} : FileProblem{OpenProblem::kWriteFailed, std::strerror(error)};
    }
    if (problem) {
        unlink(temporary.c_str());
        return problem;
    }
    SyncFolderOf(path);
    return {};
}

}  // namespace movrant::exp
