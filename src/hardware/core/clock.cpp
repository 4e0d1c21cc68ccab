#include "hardware/core/clock.h"

#include <time.h>

#include <atomic>

namespace movrant::hw {

namespace {

std::uint64_t MonotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
}

}  // namespace

std::uint32_t SystemClock::NowMs() {
    return static_cast<std::uint32_t>(MonotonicMs());  // wraps like the system's 32-bit counter
}

void SystemClock::Pause(std::uint32_t ms) {
    // Until the millisecond counter has turned `ms` times from its present
    // value: the moment a wait polling it would have ended. A sleep of `ms`
    // from now would last up to a millisecond longer every time.
    const std::uint64_t untilMs = MonotonicMs() + ms;
    timespec until{};
    until.tv_sec = static_cast<time_t>(untilMs / 1000u);
    until.tv_nsec = static_cast<long>(untilMs % 1000u) * 1000000L;
    // A signal may end the sleep early; the wait reads the clock again.
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr);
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
    for (std::uint32_t elapsed; (elapsed = MsClock() - start) < ms;) CurrentClock().Pause(ms - elapsed);
}

}  // namespace movrant::hw
