#pragma once
// SQLite's failures in the user's words: a full disk, a file at its size
// limit, a file that became read-only, pages that turned out damaged.
#include <string>

#include "experiment/open_problem.h"
#include "experiment/sqlite_db.h"

namespace movrant::exp {

// Why a write to the file at `path` failed: "der Datenträger ist voll", ...
// SQLite reports a full disk as such, but a file at the size limit of the
// process or the file system only as an I/O error whose errno it does not
// keep; the limit and the free space are then looked at directly.
std::string WriteFailureReason(int extendedCode, int systemErrno, const std::string& sqliteText,
                               const std::string& path);

// The problem of the connection's last failure: kDamaged for broken pages,
// kWriteFailed for writes, kCannotOpen for anything else on reading.
FileProblem ProblemOf(SqliteDb& db, bool writing, const std::string& path = {});

}  // namespace movrant::exp
