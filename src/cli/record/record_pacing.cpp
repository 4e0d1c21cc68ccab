/*
 * Keeps a process-wide interrupt flag that the signal handler sets and the pacing loop reads.
 * CatchInterrupts must run first, or WaitForTick never sees Ctrl+C or SIGTERM. TickPacer then
 * either moves the virtual clock on at once or waits on CLOCK_MONOTONIC until the next point of
 * its grid.
 */
#include "cli/record/record_pacing.h"

#include <signal.h>
#include <time.h>

#include <atomic>

namespace movrant::cli {
namespace {

std::atomic<bool> gInterrupted{false};

void OnInterrupt(int) { gInterrupted.store(true); }

long long NowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

}  // namespace

void CatchInterrupts() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    signal(SIGPIPE, SIG_IGN);
    // Past a file size limit the write fails with EFBIG, so the writer can
    // take back a cut-off line, instead of the process being killed mid-line.
    signal(SIGXFSZ, SIG_IGN);
}

bool Interrupted() { return gInterrupted.load(); }

TickPacer::TickPacer(std::int32_t intervalMs, hw::ManualClock* virtualClock, TickWait* wait)
    : intervalMs_(intervalMs),
      virtualClock_(virtualClock),
      wait_(wait),
      intervalNs_(static_cast<long long>(intervalMs) * 1000000LL),
      next_(NowNs() + intervalNs_) {}

bool TickPacer::WaitForTick() {
    if (virtualClock_) {
        if (wait_) wait_->Between();
        if (Interrupted()) return false;
        virtualClock_->Advance(static_cast<std::uint32_t>(intervalMs_));
        return true;
    }
    while (!Interrupted()) {
        const long long now = NowNs();
        if (now >= next_) {
            next_ += intervalNs_;
            // Late by more than one interval: the grid restarts from now instead of firing the
            // missed ticks; in milliseconds, with interval 100, next_ 1000 and now 1350, next_
            // becomes 1100, still before now, so 1450.
            if (next_ < now) next_ = now + intervalNs_;
            return true;
        }
        if (wait_) {
            wait_->Until(next_);
            continue;
        }
        timespec until{static_cast<time_t>(next_ / 1000000000LL), static_cast<long>(next_ % 1000000000LL)};
        // An absolute deadline, so a sleep cut short by a signal is just retried by the loop
        // without drift.
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr);
    }
    return false;
}

}  // namespace movrant::cli
