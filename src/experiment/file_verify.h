#pragma once
// The second look at an experiment file, through SQLite but read-only, so a
// file refused here is left exactly as it was: our application id and a
// format version, every page sound (quick_check), and every table and
// column this program reads present.
#include <cstdint>
#include <string>

#include "experiment/open_problem.h"
#include "experiment/sqlite_db.h"

namespace movrant::exp {

// A "file:" URI for `path` with `query` ("mode=ro"), for SQLITE_OPEN_URI.
std::string SqliteUri(const std::string& path, const std::string& query);

// Opens `path` read-only into `db` and checks it. `snapshot`: no
// write-ahead log lies beside the file and nobody writes it, so it is opened
// immutable and SQLite leaves no -wal or -shm file behind. On success
// `formatVersion` is the file's; a newer one than ours passes when the
// tables this program reads are all there.
FileProblem OpenVerified(SqliteDb& db, const std::string& path, bool snapshot, std::int64_t& formatVersion);

}  // namespace movrant::exp
