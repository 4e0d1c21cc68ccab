#pragma once
// Where "movrant-cli record" writes its lines: each record's line written
// and flushed at once, so a run killed at any moment has lost nothing it
// printed. A reader that went away (a pipe to head) is told apart from a
// failing disk. Between the sweeps of --dauer it leaves one empty line.
#include <cstdio>
#include <string>
#include <string_view>

#include "cli/record/record_sink.h"

namespace movrant::cli {

// Whether --out can be written, checked before the board search without
// truncating an existing file or leaving a new one behind, so a run refused
// or ended later destroys nothing. False with errno set by the failed open.
bool OutFileWritable(const std::string& path);

class RecordWriter final : public RecordSink {
public:
    enum class Status { kWritten, kReaderGone, kFailed };

    // `file` stays open; the caller closes it.
    explicit RecordWriter(std::FILE* file) : file_(file) {}

    Status Write(std::string_view bytes);
    // The system's reason of the last kFailed, in the user's language.
    const std::string& Reason() const { return reason_; }

    // The record's line, after the empty line a new sweep is owed.
    SinkAnswer Take(const KeptRecord& record) override;
    void NextSweep(long long sweep) override;

private:
    std::FILE* file_;
    std::string reason_;
    bool emptyLineOwed_ = false;
};

}  // namespace movrant::cli
