#pragma once
// Why an experiment file was not opened, with the German text the user gets.
// Every refusal leaves the file as it was: nothing is repaired, nothing is
// deleted.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace movrant::exp {

enum class OpenProblem {
    kNone,
    kMissing,        // no such file
    kNotAFile,       // a folder, device or pipe
    kCannotOpen,     // the system refused (permissions, ...); `detail` says why
    kNotExperiment,  // not an SQLite database at all (or its first bytes are gone)
    kForeign,        // an SQLite database of another program
    kTruncated,      // shorter than its own header says: cut off while copying
    kDamaged,        // SQLite finds its pages or our tables broken
    kNewer,          // a newer format: may be read, never written
    kInUse,          // another program is recording into it
    kAlreadyOpen,    // this program has it open already
    kExists,         // a new experiment was asked for where a file is
    kWriteFailed,    // creating or changing it failed; `detail` says why
};

struct FileProblem {
    FileProblem() = default;
    FileProblem(OpenProblem kind_, std::string detail_ = {}, std::int64_t version_ = 0)
        : kind(kind_), detail(std::move(detail_)), version(version_) {}

    OpenProblem kind = OpenProblem::kNone;
    std::string detail;          // the system's or SQLite's reason, where there is one
    std::int64_t version = 0;    // the file's format version, for kNewer

    explicit operator bool() const { return kind != OpenProblem::kNone; }
};

// A value read from the file, or the problem that kept it from being read.
template <typename T>
struct Result {
    std::optional<T> value;
    FileProblem problem;
};

// The message for the file at `path` (UTF-8), one or two sentences.
std::string ProblemMessage(const FileProblem& problem, const std::string& path);

}  // namespace movrant::exp
