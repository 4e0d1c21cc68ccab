/*
 * Checks beforehand that the --out file can be opened for appending, and writes each line through
 * a stdio stream with an immediate flush, telling a vanished reader apart from any other write
 * error.
 */
#include "cli/record_writer.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace movrant::cli {

bool OutFileWritable(const std::string& path) {
    struct stat info {};
    // Whether the file existed decides below whether the probe may remove it.
    const bool existed = stat(path.c_str(), &info) == 0;
    // Append mode opens without truncating, so an existing file keeps its contents.
    std::FILE* probe = std::fopen(path.c_str(), "ab");
    if (!probe) return false;
    std::fclose(probe);
    if (!existed) std::remove(path.c_str());
    return true;
}

RecordWriter::Status RecordWriter::Write(std::string_view bytes) {
    // Cleared so a failure that sets no errno is reported as EIO rather than as an earlier error.
    errno = 0;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
    // Flushes only after a complete fwrite; a short write fails without a flush.
    if (written && std::fflush(file_) == 0) return Status::kWritten;
    const int error = errno;
    if (error == EPIPE) return Status::kReaderGone;
    reason_ = std::strerror(error != 0 ? error : EIO);
    return Status::kFailed;
}

}  // namespace movrant::cli
