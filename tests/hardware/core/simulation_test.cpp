/*
 * Checks the simulated board, whose channel n follows cos(2*pi*f*t)*127+127 with f = 0.025 +
 * (n-1)*0.001 Hz and t in seconds, and the hardware operations that read those waves at a manual
 * clock's time and only store what is written. Each fixture test starts and ends with the shared
 * hardware state reset.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "hardware/core/clock.h"
#include "hardware/core/hardware_state.h"
#include "hardware/core/simulation.h"
#include "hardware/operations.h"

namespace movrant::hw {
namespace {

// For channel 1 at 5000 ms, f*t = 0.125, so cos(pi/4)*127+127 = 216.8, which rounds to 217.
struct SimRow {
    int channel;
    std::uint32_t ms;
    int expected;
};

// Quarter and half periods of each wave land on exact values; the rest are
// spot values of cos(2*pi*f*t)*127+127 rounded half to even.
const SimRow kRows[] = {
    {1, 0, 254},     {2, 0, 254},      {3, 0, 254},      {4, 0, 254},
    {1, 10000, 127}, {1, 20000, 0},    {1, 30000, 127},  {1, 40000, 254},
    {2, 19231, 0},   {3, 18519, 0},    {4, 17857, 0},    {1, 5000, 217},
    {2, 5000, 214},  {3, 5000, 211},   {4, 5000, 208},
};

TEST(Simulation, FollowsTheFourCosineWaves) {
    for (const SimRow& row : kRows) {
        EXPECT_EQ(SimulatedAnalog(row.channel, row.ms), row.expected)
            << "channel " << row.channel << " at " << row.ms << " ms";
    }
}

TEST(Simulation, MatchesTheFormulaOverAFullDayAndAcrossTheWrap) {
    // 0xFFFFFFFF ms is about 49.7 days; the 0.5 margin allows only the rounding to an integer.
    for (std::uint32_t ms : {0u, 1234u, 86'400'000u, 0xFFFF'FFFFu, 0x8000'0000u}) {
        for (int ch = 1; ch <= 4; ++ch) {
            const double t = ms / 1000.0;
            const double f = 0.025 + (ch - 1) * 0.001;
            const double exact = std::cos(2 * std::numbers::pi * f * t) * 127 + 127;
            const int v = SimulatedAnalog(ch, ms);
            EXPECT_LE(std::abs(v - exact), 0.5) << ch << " " << ms;
            EXPECT_GE(v, 0);
            EXPECT_LE(v, 254);
        }
    }
}

class SimulationOperations : public ::testing::Test {
protected:
    void SetUp() override { ResetHardwareState(); }
    void TearDown() override { ResetHardwareState(); }
    // Declared before the guard, the clock is built first and destroyed last; every test starts at
    // 5000 ms.
    ManualClock clock{5000};
    ScopedClock guard{clock};
};

TEST_F(SimulationOperations, ReadsFollowTheClockAndNeverFail) {
    EXPECT_EQ(CurrentDeviceKind(), kSimulation);
    EXPECT_EQ(ReadAnalog(1), 217);
    EXPECT_EQ(ReadAnalog(4), 208);
    EXPECT_EQ(ReadInputs(), 217);  // input A's bit pattern
    // Channel 1 has a 40 s period, so at 20000 ms it is at its trough and the inputs read 0.
    clock.Set(20000);
    EXPECT_EQ(ReadInputs(), 0);
    EXPECT_EQ(ReadControlPort(), 0);
    EXPECT_EQ(ReadStartButton(), 0);
    clock.Set(0);
    EXPECT_EQ(ReadControlPort(), 128);
    EXPECT_EQ(ReadStartButton(), 128);
}

TEST_F(SimulationOperations, ChannelsOutsideOneToFourReadZero) {
    for (int ch : {0, 5, -1, 1000, INT32_MIN, INT32_MAX}) EXPECT_EQ(ReadAnalog(ch), 0) << ch;
}

TEST_F(SimulationOperations, OutputsAreOnlyRemembered) {
    WriteOutputs(5);
    EXPECT_EQ(LastOutputs(), 5);
    WriteOutputs(-7);  // kept exactly as given
    EXPECT_EQ(LastOutputs(), -7);
    WriteAnalog(1, 200);
    WriteControlPort(1);
    EXPECT_EQ(CurrentDeviceKind(), kSimulation);
    EXPECT_EQ(Hw().ComHandle, nullptr);
}

}  // namespace
}  // namespace movrant::hw
