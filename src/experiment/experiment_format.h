#pragma once
// The layout of an experiment file (.mvx): an SQLite 3 database marked with
// our application id and a format version, documented for other programs in
// docs/experiment-file.md. A later format may add tables and columns and
// raises the version; it never removes or renames what an older program
// reads, so an older program can still read a newer file (and only read).
#include <array>
#include <cstdint>
#include <string_view>

namespace movrant::exp {

// "MVRX" in the header's application id field (offset 68), so a file is
// recognised as ours before SQLite is asked anything.
inline constexpr std::uint32_t kApplicationId = 0x4D565258;

// PRAGMA user_version of the files this program writes.
// 2 added runs.simulation_from; a version 1 file opened for writing gets
// the column and the new version before anything else is written.
inline constexpr std::int64_t kFormatVersion = 2;

// What brings a version 1 file to version 2, in one transaction.
extern const std::string_view kUpgradeFrom1Sql;

// Creates every table of the format in an empty database; run inside the
// transaction that also sets the application id and the version.
extern const std::string_view kCreateSchemaSql;

// One query per table that names every column this program reads. A file
// where one of them does not compile lacks what we need: damaged, or a newer
// format that broke its promise.
std::array<std::string_view, 6> SchemaProbes();

}  // namespace movrant::exp
