#include "cli/record_writer.h"

#include <cerrno>
#include <cstring>

namespace movrant::cli {

RecordWriter::Status RecordWriter::Write(std::string_view bytes) {
    errno = 0;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
    if (written && std::fflush(file_) == 0) return Status::kWritten;
    const int error = errno;
    if (error == EPIPE) return Status::kReaderGone;
    reason_ = std::strerror(error != 0 ? error : EIO);
    return Status::kFailed;
}

}  // namespace movrant::cli
