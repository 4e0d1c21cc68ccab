/*
 * Turns the last SQLite failure into a reason a user can read, in German. Where SQLite reports
 * only an I/O error, the file's size limit and the free space of its folder are checked directly.
 * ProblemOf chooses the kind of problem and uses WriteFailureReason for failed writes.
 */
#include "experiment/sqlite_problem.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace movrant::exp {
namespace {

// Less than this free is full for a file that grows by pages.
constexpr unsigned long long kNearlyFull = 1ull << 20;

bool AtSizeLimit(const std::string& path) {
    rlimit limit{};
    // No path, an unreadable limit or an unlimited RLIMIT_FSIZE means there is no size limit to
    // have reached.
    if (path.empty() || getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return false;
    // The write-ahead log grows too, so either file reaching the limit counts.
    for (const std::string& file : {path, path + "-wal"}) {
        struct stat info {};
        // Within a few pages of the limit: the next frame did not fit.
        if (stat(file.c_str(), &info) == 0 &&
            static_cast<unsigned long long>(info.st_size) + 65536 >= static_cast<unsigned long long>(limit.rlim_cur))
            return true;
    }
    return false;
}

bool NearlyFull(const std::string& path) {
    if (path.empty()) return false;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    struct statvfs info {};
    // A bare file name has no parent, so the current folder is measured instead.
    if (statvfs(folder.empty() ? "." : folder.c_str(), &info) != 0) return false;
    // f_bavail counts the blocks free to unprivileged users; multiplied by the fragment size it
    // gives bytes, and under 1 MiB counts as full.
    return static_cast<unsigned long long>(info.f_bavail) * info.f_frsize < kNearlyFull;
}

}  // namespace

std::string WriteFailureReason(int extendedCode, int systemErrno, const std::string& sqliteText,
                               const std::string& path) {
    // The low byte is the primary code: SQLITE_IOERR_WRITE (778) masks to SQLITE_IOERR (10).
    const int primary = extendedCode & 0xFF;
    if (primary == SQLITE_FULL || systemErrno == ENOSPC || systemErrno == EDQUOT) return "der Datenträger ist voll";
    // Checked before NearlyFull so that an I/O error at the size limit is not blamed on the disk.
    if (systemErrno == EFBIG || (primary == SQLITE_IOERR && AtSizeLimit(path)))
        return "die Datei hat die größte erlaubte Dateigröße erreicht";
    if (primary == SQLITE_IOERR && NearlyFull(path)) return "der Datenträger ist voll";
    if (primary == SQLITE_READONLY) return "die Datei ist schreibgeschützt";
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) return "die Datei ist beschädigt";
    if (systemErrno != 0) return std::strerror(systemErrno);
    if (primary == SQLITE_IOERR) return "Schreibfehler auf dem Datenträger";
    return sqliteText;
}

FileProblem ProblemOf(SqliteDb& db, bool writing, const std::string& path) {
    const int code = db.ExtendedError();
    const int primary = code & 0xFF;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) return {OpenProblem::kDamaged};
    if (writing) return {OpenProblem::kWriteFailed, WriteFailureReason(code, db.SystemErrno(), db.ErrorText(), path)};
    return {OpenProblem::kCannotOpen, db.SystemErrno() != 0 ? std::strerror(db.SystemErrno()) : db.ErrorText()};
}

}  // namespace movrant::exp
