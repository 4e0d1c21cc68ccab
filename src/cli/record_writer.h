#pragma once
// Where "movrant-cli record" (yt, bit and xy) writes its lines: each one
// written and flushed at once, so a run killed at any moment has lost nothing
// it printed. A reader that went away (a pipe to head) is told apart from a
// failing disk.
#include <cstdio>
#include <string>
#include <string_view>

namespace movrant::cli {

// Whether --out can be written, checked before the board search without
// truncating an existing file or leaving a new one behind, so a run refused
// or ended later destroys nothing. False with errno set by the failed open.
bool OutFileWritable(const std::string& path);

class RecordWriter {
public:
    enum class Status { kWritten, kReaderGone, kFailed };

    // `file` stays open; the caller closes it.
    explicit RecordWriter(std::FILE* file) : file_(file) {}

    Status Write(std::string_view bytes);
    // The system's reason of the last kFailed, in the user's language.
    const std::string& Reason() const { return reason_; }

private:
    std::FILE* file_;
    std::string reason_;
};

}  // namespace movrant::cli
