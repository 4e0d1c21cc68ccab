#include "cli/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace movrant::cli {
namespace {

// As many links as the kernel follows before it gives up (ELOOP).
constexpr int kMaxLinks = 40;

// Where a file would be made at `path`: the end of its chain of links.
// Nothing when the chain loops or a link cannot be read.
bool FollowLinks(std::filesystem::path& path) {
    for (int links = 0;; ++links) {
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        if (links == kMaxLinks) {
            errno = ELOOP;
            return false;
        }
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) {
            errno = error.value();
            return false;
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
}

bool Writable(const std::filesystem::path& path, int mode) {
    return faccessat(AT_FDCWD, path.empty() ? "." : path.c_str(), mode, AT_EACCESS) == 0;
}

}  // namespace

bool OutPathWritable(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            errno = EISDIR;
            return false;
        }
        return Writable(path, W_OK);
    }
    if (errno != ENOENT) return false;
    std::filesystem::path target(path);
    if (!FollowLinks(target)) return false;
    return Writable(target.parent_path(), W_OK | X_OK);
}

int OpenOutFile(const std::string& path) {
    return open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

bool IsExperimentFile(const std::string& out, const std::string& experiment) {
    for (const std::string& own : {experiment, experiment + "-wal", experiment + "-shm"}) {
        if (SameFile(out, own)) return true;
    }
    return false;
}

}  // namespace movrant::cli
