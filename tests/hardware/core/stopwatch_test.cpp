/*
 * Checks the stopwatch and WaitMs against a manual clock, including starts just below the 32-bit
 * wrap, and checks that the system clock, installed by passing nullptr, advances in milliseconds.
 */
#include <gtest/gtest.h>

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
    // 0xFFFFFF00 + 0x200 wraps to 0x100, yet the elapsed time must still be 0x200; the last row
    // wraps to exactly 0.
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
            // A few reads beyond the wait itself are tolerated.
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

}  // namespace
}  // namespace movrant::hw
