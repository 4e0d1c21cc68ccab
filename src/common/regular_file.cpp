/*
 * Opens without blocking, checks the type on the open descriptor itself, then turns blocking back
 * on and wraps the descriptor in a FILE; each failure closes the descriptor again.
 */
#include "common/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace movrant {

RegularFile OpenRegularFile(const char* path) {
    RegularFile result;
    // Without O_NONBLOCK, opening a FIFO waits until someone writes to it.
    const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        result.error = errno;
        return result;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        result.error = errno;
    } else if (S_ISDIR(info.st_mode)) {
        result.error = EISDIR;
    } else if (!S_ISREG(info.st_mode)) {
        result.status = RegularFileStatus::kNotARegularFile;
    } else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        result.error = errno;
    } else if (std::FILE* file = fdopen(fd, "rb")) {
        result.status = RegularFileStatus::kOpened;
        result.file.reset(file);
        result.size = static_cast<std::uint64_t>(info.st_size);
        return result;
    } else {
        result.error = errno;
    }
    close(fd);
    return result;
}

}  // namespace movrant
