#pragma once
// Where "movrant-cli record" writes its lines: each record's line written at
// once, so a run killed at any moment has lost nothing it printed. A line is
// in the file whole or not at all: a line cut off by a full disk ("0.40\t2")
// would read in a spreadsheet as a valid row with a wrong value. A reader
// that went away (a pipe to head) is told apart from a failing disk. Between
// the sweeps of --dauer it leaves one empty line.
#include <string>
#include <string_view>

#include "cli/record/record_sink.h"

namespace movrant::cli {

class RecordWriter final : public RecordSink {
public:
    enum class Status { kWritten, kReaderGone, kFailed };

    // `fd` stays open; the caller closes it.
    explicit RecordWriter(int fd) : fd_(fd) {}

    // Writes all of `bytes`, or, at the end of a regular file, nothing.
    Status Write(std::string_view bytes);
    // The system's reason of the last kFailed, in the user's language.
    const std::string& Reason() const { return reason_; }

    // The record's line, after the empty line a new sweep is owed.
    SinkAnswer Take(const KeptRecord& record) override;
    void NextSweep(long long sweep) override;

private:
    int fd_;
    std::string reason_;
    bool emptyLineOwed_ = false;
};

}  // namespace movrant::cli
