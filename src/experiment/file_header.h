#pragma once
// The first look at a file the user named, before SQLite opens it: the
// 100-byte header of an SQLite database says whether it is one at all,
// whether it is ours (application id), which format version it has, and how
// long it must be. What fails here never reaches SQLite, so a foreign or
// cut-off file is not touched in any way, not even by a lock file beside it.
#include <cstdint>
#include <string>

#include "experiment/open_problem.h"

namespace movrant::exp {

struct HeaderFacts {
    std::uint64_t size = 0;
    std::int64_t formatVersion = 0;  // PRAGMA user_version as the header holds it
};

// kNone when the header is that of an experiment file of any format version;
// the caller decides what a newer version may do. `walPresent`: a write-ahead
// log lies beside the file. Then the file may legitimately be shorter than
// its header says, even cut inside a page, as a crash or a full disk in the
// middle of copying the log into it leaves it, and SQLite reads those pages
// from the log; the length is then not judged here.
FileProblem InspectHeader(const std::string& path, bool walPresent, HeaderFacts& facts);

}  // namespace movrant::exp
