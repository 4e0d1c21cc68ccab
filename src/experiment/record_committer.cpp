/*
 * Hands records from recorder threads to one committing thread. Add appends under queueMutex_ and
 * stamps when the queue stopped being empty. Loop sleeps until that stamp plus kCommitDelay and
 * calls CommitNow. CommitNow swaps the queue out and writes it under the connection's mutex, then
 * moves the per-run counts from queued_ to committed_ or puts the batch back in front. The queue
 * mutex is never held while the batch is written.
 */
#include "experiment/record_committer.h"

#include <utility>

#include "experiment/open_problem.h"
#include "experiment/sqlite_problem.h"

namespace movrant::exp {

// thread_ is declared last, so Loop starts only after every other member is built.
RecordCommitter::RecordCommitter(SqliteDb& db, std::string path)
    : db_(db), path_(std::move(path)), store_(db), thread_([this] { Loop(); }) {}

RecordCommitter::~RecordCommitter() {
    {
        const std::lock_guard<std::mutex> guard(queueMutex_);
        // Set under the lock so Loop cannot miss it between its check of stop_ and its wait.
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
    // Runs after the join, so this last commit happens on the destroying thread with no Loop left.
    CommitNow();
}

bool RecordCommitter::Add(const PendingRecord& record) {
    bool wasEmpty = false;
    {
        const std::lock_guard<std::mutex> guard(queueMutex_);
        if (queue_.size() >= kMaxQueued) return false;
        wasEmpty = queue_.empty();
        // Only the first record sets the deadline: records added at 0 ms and 300 ms are both
        // committed at 500 ms.
        if (wasEmpty) oldest_ = std::chrono::steady_clock::now();
        queue_.push_back(record);
        ++queued_[record.run];
    }
    // Later records ride along with the first one's deadline.
    if (wasEmpty) wake_.notify_one();
    return true;
}

bool RecordCommitter::CommitNow() {
    const std::lock_guard<std::mutex> commitGuard(commitMutex_);
    std::vector<PendingRecord> batch;
    {
        const std::lock_guard<std::mutex> guard(queueMutex_);
        batch.swap(queue_);
    }
    if (batch.empty()) return true;
    bool stored = false;
    std::string reason;
    {
        const std::lock_guard<std::mutex> dbGuard(db_.Mutex());
        stored = store_.Store(batch);
        if (!stored) reason = WriteFailureReason(store_.LastError(), store_.LastErrno(), store_.LastErrorText(), path_);
    }
    const std::lock_guard<std::mutex> guard(queueMutex_);
    if (stored) {
        for (const PendingRecord& record : batch) {
            ++committed_[record.run];
            // Runs with no records left are erased, so Queued answers by presence alone.
            if (--queued_[record.run] == 0) queued_.erase(record.run);
        }
        return queue_.empty();
    }
    // Back to the front, ahead of what came meanwhile, and tried again one
    // delay from now.
    batch.insert(batch.end(), queue_.begin(), queue_.end());
    queue_.swap(batch);
    // Without a fresh stamp the deadline would already be past, and Loop would retry at once,
    // again and again.
    oldest_ = std::chrono::steady_clock::now();
    if (!told_) {
        // told_ stays set after TakeProblem clears problem_, so later failures stay silent.
        told_ = true;
        problem_ = ProblemMessage({OpenProblem::kWriteFailed, reason}, path_) +
                   " Die Aufzeichnung läuft weiter; was schon im Versuch steht, bleibt erhalten.";
    }
    return false;
}

void RecordCommitter::Loop() {
    std::unique_lock<std::mutex> lock(queueMutex_);
    while (!stop_) {
        if (queue_.empty()) {
            wake_.wait(lock);
            continue;
        }
        const auto due = oldest_ + kCommitDelay;
        // True only when stop_ was set; false means the deadline passed.
        if (wake_.wait_until(lock, due, [this] { return stop_; })) break;
        if (std::chrono::steady_clock::now() < due) continue;
        lock.unlock();
        CommitNow();
        lock.lock();
    }
}

std::int64_t RecordCommitter::Committed(RunId run) const {
    const std::lock_guard<std::mutex> guard(queueMutex_);
    const auto it = committed_.find(run);
    return it == committed_.end() ? 0 : it->second;
}

bool RecordCommitter::Queued(RunId run) const {
    const std::lock_guard<std::mutex> guard(queueMutex_);
    return queued_.count(run) != 0;
}

std::optional<std::string> RecordCommitter::TakeProblem() {
    const std::lock_guard<std::mutex> guard(queueMutex_);
    return std::exchange(problem_, std::nullopt);
}

}  // namespace movrant::exp
