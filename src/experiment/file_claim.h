#pragma once
// This process's hold on an experiment file, beside SQLite's own connection:
//
// - The writer's lock. Only one program records into a file at a time, and
//   a run without an end is taken for aborted only when no writer holds the
//   lock, so a run another program is recording right now is never marked
//   aborted under its feet. It is an open-file-description lock on a byte
//   far beyond the bytes SQLite locks: the kernel drops it when the holder
//   dies, SIGKILL included, and a reader can test for it without taking it.
//
// - One claim per file and process. Closing any descriptor of a file drops
//   every POSIX lock the process holds on it, SQLite's included; a second
//   connection to the same file in this process could therefore break the
//   first one's locks. The claim is taken by the file's identity alone,
//   before any descriptor of it is opened, refuses a second opening, and
//   its own descriptor is closed only after SQLite has closed the database.
#include <sys/types.h>

#include <string>

#include "experiment/open_problem.h"

namespace movrant::exp {

class FileClaim {
public:
    FileClaim() = default;
    ~FileClaim() { Release(); }
    FileClaim(const FileClaim&) = delete;
    FileClaim& operator=(const FileClaim&) = delete;

    // Claims the existing file at `path` for this process, without opening
    // it: kAlreadyOpen when it is claimed, kMissing, kNotAFile.
    FileProblem Claim(const std::string& path);
    // Opens the claimed file for the locks, for writing or only for reading.
    FileProblem OpenForLocks(const std::string& path, bool forWriting);

    // Takes the writer's lock; false when another program holds it.
    bool TakeWriterLock();
    // Whether another program (or another claim) holds the writer's lock.
    bool WriterElsewhere() const;

    // Gives the file up. Only after SQLite has closed it.
    void Release();

private:
    int fd_ = -1;
    bool claimed_ = false;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

}  // namespace movrant::exp
