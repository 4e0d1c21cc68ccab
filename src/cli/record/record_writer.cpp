#include "cli/record/record_writer.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "recorders/export_text.h"

namespace movrant::cli {

bool OutFileWritable(const std::string& path) {
    struct stat info {};
    const bool existed = stat(path.c_str(), &info) == 0;
    std::FILE* probe = std::fopen(path.c_str(), "ab");
    if (!probe) return false;
    std::fclose(probe);
    if (!existed) std::remove(path.c_str());
    return true;
}

RecordWriter::Status RecordWriter::Write(std::string_view bytes) {
    errno = 0;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
    if (written && std::fflush(file_) == 0) return Status::kWritten;
    const int error = errno;
    if (error == EPIPE) return Status::kReaderGone;
    reason_ = std::strerror(error != 0 ? error : EIO);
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
