#include "cli/record/record_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "recorders/export_text.h"

namespace movrant::cli {
namespace {

// Where the next write lands when that is the end of a regular file, so a
// cut-off write can be taken back; nothing for pipes, terminals and writes
// into the middle of a file.
std::optional<off_t> EndOfFileAhead(int fd) {
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    const int flags = fcntl(fd, F_GETFL);
    if (flags != -1 && (flags & O_APPEND) != 0) return info.st_size;
    return lseek(fd, 0, SEEK_CUR) == info.st_size ? std::optional<off_t>(info.st_size) : std::nullopt;
}

}  // namespace

RecordWriter::Status RecordWriter::Write(std::string_view bytes) {
    const std::optional<off_t> end = EndOfFileAhead(fd_);
    std::size_t written = 0;
    int error = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + written, bytes.size() - written);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;  // Ctrl+C ends the recording after this line, not inside it
        } else {
            error = n < 0 ? errno : EIO;
            break;
        }
    }
    if (written == bytes.size()) return Status::kWritten;
    if (error == EPIPE) return Status::kReaderGone;
    if (written > 0 && end && ftruncate(fd_, *end) == 0) lseek(fd_, *end, SEEK_SET);
    reason_ = std::strerror(error);
    return Status::kFailed;
}

SinkAnswer RecordWriter::Take(const KeptRecord& record) {
    // One write for the empty line and the record, so the sweep's first line
    // never waits behind a flushed empty one.
    std::string text;
    if (emptyLineOwed_) text += rec::kExportLineEnd;
    emptyLineOwed_ = false;
    text += record.line;
    switch (Write(text)) {
        case Status::kWritten: return {};
        case Status::kReaderGone: return {SinkAnswer::Status::kReaderGone, {}};
        case Status::kFailed: break;
    }
    return {SinkAnswer::Status::kFailed, "Schreiben fehlgeschlagen: " + reason_};
}

void RecordWriter::NextSweep(long long) { emptyLineOwed_ = true; }

}  // namespace movrant::cli
