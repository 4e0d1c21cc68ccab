#include <gtest/gtest.h>
#include <time.h>

#include "hardware/core/clock.h"
#include "hardware/core/hardware_state.h"
#include "hardware/operations.h"

namespace movrant::hw {
namespace {

TEST(Stopwatch, ElapsedIsCorrectAcrossTheClockWrap) {
    struct Row {
        std::uint32_t start;
        std::uint32_t advance;
    };
    const Row rows[] = {{0, 0}, {100, 2500}, {0xFFFF'FF00u, 0x200}, {0xFFFF'FFFFu, 1}, {0x7FFF'FFFFu, 0x8000'0001u}};
    for (const Row& row : rows) {
        ManualClock clock(row.start);
        ScopedClock guard(clock);
        StartStopwatch();
        clock.Advance(row.advance);
        EXPECT_EQ(StopwatchElapsed(), row.advance) << row.start;
    }
}

TEST(WaitMs, LastsAtLeastTheWaitAlsoAcrossTheWrap) {
    for (std::uint32_t start : {0u, 0xFFFF'FFF0u, 0xFFFF'FFFBu}) {
        for (std::uint32_t ms : {0u, 1u, 10u, 25u}) {
            ManualClock clock(start, 1);
            ScopedClock guard(clock);
            WaitMs(ms);
            // The clock was read at least once per elapsed millisecond.
            const std::uint32_t spent = clock.NowMs() - start;
            EXPECT_GE(spent, ms) << start << " " << ms;
            EXPECT_LE(spent, ms + 3) << start << " " << ms;
        }
    }
}

TEST(SystemClock, IsMonotonicInMilliseconds) {
    InstallClock(nullptr);
    const std::uint32_t a = MsClock();
    WaitMs(3);
    const std::uint32_t b = MsClock();
    EXPECT_GE(b - a, 3u);
}

// The 2 ms after every serial byte kept a processor core busy for as long as
// a board was read. On the system clock the wait sleeps: a 300 ms wait costs
// the thread a small share of that in processor time, however loaded the
// machine (a spinning wait spends all of it when it has a core to itself).
TEST(SystemClock, AWaitSleepsAndStillLastsItsTime) {
    InstallClock(nullptr);
    timespec cpuBefore{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuBefore);
    const std::uint32_t before = MsClock();
    WaitMs(300);
    const std::uint32_t waited = MsClock() - before;
    timespec cpuAfter{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuAfter);
    const double cpuMs = static_cast<double>(cpuAfter.tv_sec - cpuBefore.tv_sec) * 1e3 +
                         static_cast<double>(cpuAfter.tv_nsec - cpuBefore.tv_nsec) / 1e6;
    EXPECT_GE(waited, 300u);
    EXPECT_LT(cpuMs, 60.0) << "the wait spun for " << cpuMs << " ms of processor time";
}

}  // namespace
}  // namespace movrant::hw
