#include "hardware/core/clock.h"

#include <time.h>

#include <atomic>

namespace movrant::hw {

std::uint32_t SystemClock::NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const auto ms = static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(ms);  // wraps like the system's 32-bit counter
}

namespace {
SystemClock gSystemClock;
// Read by the hardware layer on the UI thread and by the program runner's
// pacing thread, hence atomic; installed only by tests and start-up.
std::atomic<Clock*> gClock{&gSystemClock};
}  // namespace

Clock& CurrentClock() { return *gClock.load(std::memory_order_acquire); }

void InstallClock(Clock* clock) { gClock.store(clock ? clock : &gSystemClock, std::memory_order_release); }

void WaitMs(std::uint32_t ms) {
    const std::uint32_t start = MsClock();
    // Elapsed time in unsigned arithmetic, so a wrap of the counter during the
    // wait neither ends it early nor makes it endless.
    while (MsClock() - start < ms) {
    }
}

}  // namespace movrant::hw
