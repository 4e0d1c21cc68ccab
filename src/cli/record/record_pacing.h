#pragma once
// When a recording takes its next tick, and when it stops: Ctrl+C or a
// termination request ends it between two ticks, with every line written so
// far whole. On the real clock the ticks come as a precise timer's do; on
// the virtual clock at once, the clock moved on by one interval first.
#include <cstdint>

#include "hardware/core/clock.h"

namespace movrant::cli {

// From now on SIGINT and SIGTERM only ask the recording to end; without
// SA_RESTART a wait for the next tick returns at once. A reader that went
// away shows as EPIPE on the next write instead of ending the process, and
// a file grown past its size limit as EFBIG.
void CatchInterrupts();

// True once SIGINT or SIGTERM came.
bool Interrupted();

// How the time until the next tick passes.
class TickWait {
public:
    virtual ~TickWait() = default;
    // Returns at `deadlineNs` on CLOCK_MONOTONIC, or earlier (a signal);
    // the pacer asks again until the tick is due.
    virtual void Until(long long deadlineNs) = 0;
    // Before each tick of the virtual clock, which never waits.
    virtual void Between() {}
};

class TickPacer {
public:
    // Ticks `intervalMs` apart: on `virtualClock` when it is given, else on
    // the system's monotonic clock, one interval after construction, then on
    // a fixed grid, so the ticks do not drift. A tick that comes late is not
    // made up for by a burst of ticks.
    // `wait` (not owned) passes the time between ticks; without one the
    // thread sleeps.
    TickPacer(std::int32_t intervalMs, hw::ManualClock* virtualClock, TickWait* wait = nullptr);

    // Waits for the next tick; false when interrupted instead.
    bool WaitForTick();

private:
    std::int32_t intervalMs_;
    hw::ManualClock* virtualClock_;
    TickWait* wait_;
    long long intervalNs_;
    long long next_;
};

}  // namespace movrant::cli
