/*
 * Helpers for putting a finished file in place. They provide a rename that refuses an existing
 * target, an fsync of the target's folder, and a maker of a uniquely named hidden file to write
 * into first.
 */
#include "experiment/file_rename.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace movrant::exp {

int RenameWithoutReplacing(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // Any other error, EEXIST among them, is returned as it is.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without RENAME_NOREPLACE (some network ones): a hard
    // link does not replace either.
    if (link(from.c_str(), to.c_str()) != 0) return errno;
    // The file already shows under `to`, so a failed unlink only leaves the temporary name behind.
    unlink(from.c_str());
    return 0;
}

void SyncFolderOf(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

int CreateHiddenBeside(const std::string& path, std::string& name) {
    const std::filesystem::path target(path);
    std::string hidden(".");
    hidden += target.filename().string();
    hidden += ".neu-";
    const std::string stem = (target.parent_path() / hidden).string();
    for (unsigned attempt = 0;; ++attempt) {
        name = stem + std::to_string(getpid()) + "-" + std::to_string(attempt);
        const int fd = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Tries names with attempt 0 to 1000; any error other than EEXIST stops at once with -1.
        if (fd >= 0 || errno != EEXIST || attempt == 1000) return fd;
    }
}

}  // namespace movrant::exp
