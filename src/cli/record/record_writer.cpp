#include "cli/record/record_writer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "recorders/export_text.h"

namespace movrant::cli {
namespace {

// Takes back the `written` bytes a cut-short write left at the end of a
// regular file. Asked only after a failure, so a line costs one write(2):
// where the descriptor now stands is where the cut-off bytes end, at the
// end of the file when the write appended. Pipes and terminals keep them.
void TakeBack(int fd, std::size_t written) {
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return;
    const off_t now = lseek(fd, 0, SEEK_CUR);
    const auto cut = static_cast<off_t>(written);
    if (now != info.st_size || now < cut) return;
    if (ftruncate(fd, now - cut) == 0) lseek(fd, now - cut, SEEK_SET);
}

}  // namespace

RecordWriter::Status RecordWriter::Write(std::string_view bytes) {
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
    if (written > 0) TakeBack(fd_, written);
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
