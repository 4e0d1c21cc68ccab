/*
 * Produces the simulated analogue readings.
 */
#include "hardware/core/simulation.h"

#include <cmath>
#include <numbers>

#include "common/rounding.h"

namespace movrant::hw {

int SimulatedAnalog(int channel, std::uint32_t ms) {
    // Example: channel 1 at ms = 0 gives cos(0)·127+127 = 254. At 20 s, half the 40 s period of
    // 0.025 Hz, the cosine is -1 and the reading is 0.
    if (channel < 1 || channel > 4) return 0;
    const double t = static_cast<double>(ms) / 1000.0;
    const double f = 0.025 + (channel - 1) * 0.001;
    return static_cast<int>(RoundHalfEven(std::cos(2.0 * std::numbers::pi * f * t) * 127.0 + 127.0));
}

}  // namespace movrant::hw
