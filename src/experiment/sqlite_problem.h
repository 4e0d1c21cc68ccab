#pragma once
// SQLite's failures in the user's words: a full disk, a file that became
// read-only, pages that turned out damaged, or SQLite's own text.
#include <string>

#include "experiment/open_problem.h"
#include "experiment/sqlite_db.h"

namespace movrant::exp {

// Why a write failed: "der Datenträger ist voll", ...
std::string WriteFailureReason(int extendedCode, int systemErrno, const std::string& sqliteText);

// The problem of the connection's last failure: kDamaged for broken pages,
// kWriteFailed for writes, kCannotOpen for anything else on reading.
FileProblem ProblemOf(SqliteDb& db, bool writing);

}  // namespace movrant::exp
