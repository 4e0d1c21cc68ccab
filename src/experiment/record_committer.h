#pragma once
// Gets the kept records of every run into the file within a second, without
// making the recorder wait for the disk. Recorders hand each record in
// (Add, a short queue operation on their own thread); a thread of its own
// commits what has come in at most kCommitDelay after the oldest record in
// the queue, in one transaction, and the commit's wait for the disk (fsync,
// so that a power cut loses no committed record) is spent there.
//
// When a commit fails (a full disk), the records stay queued in order and
// are tried again at every later commit, so a disk that gets space again
// loses nothing; the user is told once (TakeProblem). The queue holds at
// most kMaxQueued records; after that Add refuses, so a disk that stays
// full does not eat the memory of a day-long recording.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "experiment/pending_record.h"
#include "experiment/record_store.h"
#include "experiment/sqlite_db.h"

namespace movrant::exp {

class RecordCommitter {
public:
    // Leaves room for the commit itself within the second a record may wait.
    static constexpr std::chrono::milliseconds kCommitDelay{500};
    // About three hours of four inputs at 20 ms, some 25 MB.
    static constexpr std::size_t kMaxQueued = std::size_t{1} << 19;

    // `path` names the file in the message for the user.
    RecordCommitter(SqliteDb& db, std::string path);
    // Commits what is queued, then stops the thread.
    ~RecordCommitter();
    RecordCommitter(const RecordCommitter&) = delete;
    RecordCommitter& operator=(const RecordCommitter&) = delete;

    // Queues one record; false when the queue is full and the record is not kept.
    bool Add(const PendingRecord& record);

    // Commits everything queued now, on the calling thread. True when the
    // queue is empty afterwards.
    bool CommitNow();

    // Records of `run` committed by this committer so far.
    std::int64_t Committed(RunId run) const;
    // Whether records of `run` wait in the queue.
    bool Queued(RunId run) const;

    // The message of the first failed commit, once; nothing after that.
    std::optional<std::string> TakeProblem();

private:
    void Loop();

    SqliteDb& db_;
    const std::string path_;
    RecordStore store_;

    mutable std::mutex queueMutex_;  // guards everything below up to commitMutex_
    std::condition_variable wake_;
    std::vector<PendingRecord> queue_;
    std::chrono::steady_clock::time_point oldest_{};  // when the queue stopped being empty
    std::map<RunId, std::int64_t> queued_;
    std::map<RunId, std::int64_t> committed_;
    std::optional<std::string> problem_;
    bool told_ = false;
    bool stop_ = false;

    // One commit at a time, so batches reach the file in the order they came.
    std::mutex commitMutex_;
    std::thread thread_;
};

}  // namespace movrant::exp
