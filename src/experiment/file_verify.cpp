/*
 * Opens a file read-only through a percent-escaped URI and checks it. The checks are the
 * application id, user_version, a one-line quick_check, every schema probe compiled, and the
 * single experiment row. A failed check closes the connection again, so the caller never keeps a
 * connection to a refused file.
 */
#include "experiment/file_verify.h"

#include <sqlite3.h>

#include <cstdio>

#include "experiment/experiment_format.h"
#include "experiment/sqlite_problem.h"

namespace movrant::exp {
namespace {

bool Unreserved(unsigned char c) {
    // '/' stays as it is so the path keeps its folders; every other byte outside this set is
    // escaped.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '/';
}

FileProblem Checked(SqliteDb& db, std::int64_t& formatVersion) {
    if (PragmaInt(db, "application_id", 0) != static_cast<std::int64_t>(kApplicationId))
        return {OpenProblem::kForeign};
    formatVersion = PragmaInt(db, "user_version", 0);
    const bool newer = formatVersion > kFormatVersion;

    // quick_check(1) reports at most one problem and answers "ok" for a sound file.
    Statement check = db.Prepare("PRAGMA quick_check(1)");
    if (!check.Ok()) return ProblemOf(db, false);
    const int rc = check.Step();
    if (rc != SQLITE_ROW) return ProblemOf(db, false);
    if (check.Text(0) != "ok") return {OpenProblem::kDamaged};

    for (const std::string_view probe : SchemaProbes()) {
        if (!db.Prepare(probe).Ok()) {
            // For a newer format a missing column means changed tables, so it is reported as
            // newer, not damaged.
            if (newer) return {OpenProblem::kNewer, "diese Programmversion kann ihn nicht lesen", formatVersion};
            return {OpenProblem::kDamaged, "Tabellen fehlen"};
        }
    }
    Statement experiment = db.Prepare("SELECT count(*) FROM experiment WHERE id = 1");
    if (!experiment.Ok() || experiment.Step() != SQLITE_ROW) return ProblemOf(db, false);
    // A count other than 1 means the single experiment row is missing.
    if (experiment.Int(0) != 1) return {OpenProblem::kDamaged, "die Angaben zum Versuch fehlen"};
    if (formatVersion < 1) return {OpenProblem::kDamaged, "die Formatversion fehlt"};
    return {};
}

}  // namespace

std::string SqliteUri(const std::string& path, const std::string& query) {
    std::string uri = "file:";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (Unreserved(byte)) {
            uri.push_back(c);
        } else {
            char escaped[4];
            // Example: a space becomes %20 and the byte 0xC3 becomes %C3.
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            uri += escaped;
        }
    }
    return uri + "?" + query;
}

FileProblem OpenVerified(SqliteDb& db, const std::string& path, bool snapshot, std::int64_t& formatVersion) {
    // immutable=1 makes SQLite take no locks and create no -wal or -shm file.
    const std::string uri = SqliteUri(path, snapshot ? "mode=ro&immutable=1" : "mode=ro");
    if (db.Open(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI) != SQLITE_OK) {
        return {OpenProblem::kCannotOpen, "SQLite kann die Datei nicht öffnen"};
    }
    // A recording program may hold the log for a moment (a checkpoint).
    db.Exec("PRAGMA busy_timeout = 5000");
    FileProblem problem = Checked(db, formatVersion);
    if (problem) db.Close();
    return problem;
}

}  // namespace movrant::exp
