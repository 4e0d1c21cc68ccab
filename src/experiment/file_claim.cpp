/*
 * Keeps a process-wide set of claimed files, keyed by device and inode and guarded by one mutex.
 * Each claimed file also gets one descriptor that carries the writer's lock. Claim comes first;
 * OpenForLocks then compares the opened file's identity with it. TakeWriterLock and
 * WriterElsewhere need that descriptor and return false without it, and Release undoes both.
 */
#include "experiment/file_claim.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>
#include <utility>

namespace movrant::exp {
namespace {

// SQLite locks bytes from 1 GiB on; this one lies far beyond them.
constexpr off_t kWriterLockByte = off_t{1} << 40;

// Function-local statics are built on first use and shared by every FileClaim in the process.
std::mutex& ClaimsMutex() {
    static std::mutex mutex;
    return mutex;
}

std::set<std::pair<dev_t, ino_t>>& Claims() {
    static std::set<std::pair<dev_t, ino_t>> claims;
    return claims;
}

// One byte at kWriterLockByte: the recording program holds a write lock on it, and readers probe
// it with a read lock.
struct flock WriterLockRange(short type) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = kWriterLockByte;
    range.l_len = 1;
    return range;
}

}  // namespace

FileProblem FileClaim::Claim(const std::string& path) {
    // Any earlier claim is dropped first, so one FileClaim holds at most one file.
    Release();
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return {OpenProblem::kMissing};
        return {OpenProblem::kCannotOpen, std::strerror(errno)};
    }
    if (!S_ISREG(info.st_mode)) return {OpenProblem::kNotAFile};
    const std::lock_guard<std::mutex> guard(ClaimsMutex());
    // Keyed by identity, not by name, so the same file reached by another path or a hard link is
    // refused as well.
    if (!Claims().insert({info.st_dev, info.st_ino}).second) return {OpenProblem::kAlreadyOpen};
    claimed_ = true;
    device_ = info.st_dev;
    inode_ = info.st_ino;
    return {};
}

FileProblem FileClaim::OpenForLocks(const std::string& path, bool forWriting) {
    // O_NONBLOCK keeps open from hanging if the name now leads to a FIFO or device.
    const int fd = open(path.c_str(), (forWriting ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return {OpenProblem::kCannotOpen, std::strerror(errno)};
    struct stat info {};
    if (fstat(fd, &info) != 0 || info.st_dev != device_ || info.st_ino != inode_) {
        // Replaced since it was claimed.
        close(fd);
        return {OpenProblem::kCannotOpen, "die Datei wurde eben ersetzt"};
    }
    fd_ = fd;
    return {};
}

bool FileClaim::TakeWriterLock() {
    struct flock range = WriterLockRange(F_WRLCK);
    // F_OFD_SETLK never waits; it fails at once when another open file description holds the byte,
    // even one in this process.
    return fd_ >= 0 && fcntl(fd_, F_OFD_SETLK, &range) == 0;
}

bool FileClaim::WriterElsewhere() const {
    if (fd_ < 0) return false;
    struct flock range = WriterLockRange(F_RDLCK);
    if (fcntl(fd_, F_OFD_GETLK, &range) != 0) return false;
    // GETLK answers F_UNLCK when nothing conflicts; this description's own lock never conflicts,
    // so a writer asking about itself gets false.
    return range.l_type != F_UNLCK;
}

void FileClaim::Release() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (!claimed_) return;
    claimed_ = false;
    const std::lock_guard<std::mutex> guard(ClaimsMutex());
    Claims().erase({device_, inode_});
}

}  // namespace movrant::exp
