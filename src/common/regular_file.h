#pragma once
// Opening a file the user named, for a reader that must come to an end. Only
// regular files are taken: a device such as /dev/zero never ends, and a FIFO
// can keep a reader waiting for a writer or feed it for ever.
#include <cstdint>
#include <cstdio>
#include <memory>

namespace movrant {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

enum class RegularFileStatus {
    kOpened,
    kSystemError,      // the system refused; `error` holds its errno (EISDIR for a folder)
    kNotARegularFile,  // a device, FIFO or socket
};

struct RegularFile {
    RegularFileStatus status = RegularFileStatus::kSystemError;
    FileHandle file;          // open for binary reading when kOpened
    std::uint64_t size = 0;   // the size when it was opened
    int error = 0;
};

// Never blocks, not even on a FIFO without a writer.
RegularFile OpenRegularFile(const char* path);

}  // namespace movrant
