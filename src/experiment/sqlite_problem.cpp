#include "experiment/sqlite_problem.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

namespace movrant::exp {

std::string WriteFailureReason(int extendedCode, int systemErrno, const std::string& sqliteText) {
    const int primary = extendedCode & 0xFF;
    // A file at its size limit (EFBIG) or a full quota is full for the user too.
    if (primary == SQLITE_FULL || systemErrno == ENOSPC || systemErrno == EDQUOT || systemErrno == EFBIG)
        return "der Datenträger ist voll";
    if (primary == SQLITE_READONLY) return "die Datei ist schreibgeschützt";
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) return "die Datei ist beschädigt";
    if (systemErrno != 0) return std::strerror(systemErrno);
    return sqliteText;
}

FileProblem ProblemOf(SqliteDb& db, bool writing) {
    const int code = db.ExtendedError();
    const int primary = code & 0xFF;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) return {OpenProblem::kDamaged};
    if (writing) return {OpenProblem::kWriteFailed, WriteFailureReason(code, db.SystemErrno(), db.ErrorText())};
    return {OpenProblem::kCannotOpen, db.SystemErrno() != 0 ? std::strerror(db.SystemErrno()) : db.ErrorText()};
}

}  // namespace movrant::exp
